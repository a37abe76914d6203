#pragma once

#include "platform/Trash.h"

// The freedesktop trash, through Qt: the file or folder goes to the trash of its own disk with the
// .trashinfo record a file manager needs to put it back.
class QtTrash : public Trash {
public:
    using Trash::moveToTrash;
    bool moveToTrash(const std::string& path, std::string& why) override;
};
