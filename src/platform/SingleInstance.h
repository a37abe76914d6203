#pragma once

// Answers whether another copy of the program runs. The first copy to ask holds the claim until its
// process ends, however it ends.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    virtual bool anotherCopyRunning() = 0;
};
