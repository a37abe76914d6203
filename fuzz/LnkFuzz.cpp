// Feeds arbitrary bytes to the shortcut reader. Whatever it accepts must write back and read back as
// the same model, and re-targeting it must give a file that reads back with the new target.
#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const lnk::ParseResult first = lnk::parse(std::span<const std::uint8_t>(data, size));
    if (!first) {
        if (first.error().message.empty() || first.error().offset > size)
            std::abort();
        return 0;
    }
    lnk::targetPath(first.value());

    const lnk::Bytes written = lnk::serialize(first.value());
    const lnk::ParseResult second = lnk::parse(written);
    if (!second || !(second.value() == first.value()))
        std::abort();

    // Re-saving the player's shortcut with our target works on whatever the file held.
    lnk::LnkFile retargeted = first.value();
    lnk::setTarget(retargeted, "Z:\\home\\player\\JK\\jk.exe", "Z:\\home\\player\\JK");
    const lnk::ParseResult third = lnk::parse(lnk::serialize(retargeted));
    if (!third || lnk::targetPath(third.value()) != "Z:\\home\\player\\JK\\jk.exe")
        std::abort();
    return 0;
}
