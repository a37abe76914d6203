// Feeds arbitrary bytes to the shortcut reader. Whatever it accepts must write back and read back as
// the same model, and re-targeting it must give a file that reads back with the new target.
#include "core/shortcut/LnkLayout.h"
#include "core/shortcut/LnkTarget.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Lnk::ParseResult first = Lnk::parse(std::span<const std::uint8_t>(data, size));
    if (!first) {
        if (first.error().message.empty() || first.error().offset > size)
            std::abort();
        return 0;
    }
    Lnk::targetPath(first.value());

    const Lnk::Bytes written = Lnk::serialize(first.value());
    const Lnk::ParseResult second = Lnk::parse(written);
    if (!second || !(second.value() == first.value()))
        std::abort();

    // Re-saving the player's shortcut with our target works on whatever the file held.
    Lnk::LnkFile retargeted = first.value();
    Lnk::setTarget(retargeted, "Z:\\home\\player\\JK\\jk.exe", "Z:\\home\\player\\JK");
    const Lnk::ParseResult third = Lnk::parse(Lnk::serialize(retargeted));
    if (!third || Lnk::targetPath(third.value()) != "Z:\\home\\player\\JK\\jk.exe")
        std::abort();
    return 0;
}
