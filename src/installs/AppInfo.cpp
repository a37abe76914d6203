#include "installs/AppInfo.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace AppInfo {
namespace {

constexpr std::uint32_t Magic27 = 0x07564427;
constexpr std::uint32_t Magic28 = 0x07564428;
constexpr std::uint32_t Magic29 = 0x07564429;

// The fixed fields between an entry's size and its KeyValues.
constexpr std::size_t EntryFields27 = 4 + 4 + 8 + 20 + 4;
constexpr std::size_t EntryFields28 = EntryFields27 + 20;

enum Type : std::uint8_t {
    Block = 0x00,
    String = 0x01,
    Int32 = 0x02,
    Float32 = 0x03,
    Pointer = 0x04,
    Color = 0x06,
    UInt64 = 0x07,
    End = 0x08,
    Int64 = 0x0A,
};

struct Failure {
    std::string message;
};

// A read position inside a range of the file; every read past the range's end fails.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_at; }
    std::size_t left() const { return m_bytes.size() - m_at; }

    std::string_view take(std::size_t count, const char* what) {
        if (count > left())
            throw Failure{std::string(what) + " runs past the end"};
        const std::string_view taken = m_bytes.substr(m_at, count);
        m_at += count;
        return taken;
    }
    template <class Number> Number number(const char* what) {
        static_assert(std::endian::native == std::endian::little, "the file is little-endian");
        Number value;
        std::memcpy(&value, take(sizeof value, what).data(), sizeof value);
        return value;
    }
    std::string_view text(const char* what) {
        const std::size_t end = m_bytes.find('\0', m_at);
        if (end == std::string_view::npos)
            throw Failure{std::string(what) + " has no terminating NUL"};
        const std::string_view text = m_bytes.substr(m_at, end - m_at);
        m_at = end + 1;
        return text;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

template <class Number> std::string decimal(Number value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string();
}

class KeyValuesReader {
public:
    KeyValuesReader(std::string_view bytes, const std::vector<std::string_view>* keyTable)
        : m_in(bytes), m_keyTable(keyTable) {}

    // Pairs into block up to its end byte.
    void readPairs(Vdf::Node& block, int depth) {
        for (;;) {
            const auto type = m_in.number<std::uint8_t>("a block");
            if (type == End)
                return;
            Vdf::Node pair;
            pair.key = key();
            if (type == Block) {
                if (depth + 1 > MaxDepth)
                    throw Failure{"blocks nested too deep"};
                pair.isBlock = true;
                readPairs(pair, depth + 1);
            } else {
                pair.value = value(type);
            }
            charge(pair.key.size() + pair.value.size());
            block.children.push_back(std::move(pair));
        }
    }

private:
    std::string key() {
        if (!m_keyTable)
            return std::string(m_in.text("a key"));
        const auto index = m_in.number<std::uint32_t>("a key index");
        if (index >= m_keyTable->size())
            throw Failure{"a key index past the key table"};
        return std::string((*m_keyTable)[index]);
    }

    std::string value(std::uint8_t type) {
        switch (type) {
        case String:
            return std::string(m_in.text("a string"));
        case Int32:
            return decimal(m_in.number<std::int32_t>("a number"));
        case Pointer:
        case Color:
            return decimal(m_in.number<std::uint32_t>("a number"));
        case Float32:
            return decimal(m_in.number<float>("a number"));
        case UInt64:
            return decimal(m_in.number<std::uint64_t>("a number"));
        case Int64:
            return decimal(m_in.number<std::int64_t>("a number"));
        default:
            throw Failure{"a value of unknown type " + std::to_string(type)};
        }
    }

    // Through the key table a few bytes of input can stand for a long key; the budget keeps the
    // tree in proportion to what Steam writes, whatever the input.
    void charge(std::size_t textBytes) {
        ++m_nodes;
        m_textBytes += textBytes;
        if (m_nodes > MaxNodes || m_textBytes > MaxTextBytes)
            throw Failure{"the entry is larger than any Steam writes"};
    }

    Cursor m_in;
    const std::vector<std::string_view>* m_keyTable;
    std::size_t m_nodes = 0;
    std::size_t m_textBytes = 0;
};

std::vector<std::string_view> keyTableAt(std::string_view file, std::uint64_t offset) {
    Cursor in(file.substr(static_cast<std::size_t>(offset)));
    const auto count = in.number<std::uint32_t>("the key table");
    // Every key takes at least its NUL, so a count beyond the bytes left is a lie.
    if (count > MaxKeys || count > in.left())
        throw Failure{"the key table claims " + std::to_string(count) + " keys"};
    std::vector<std::string_view> keys;
    keys.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        keys.push_back(in.text("a key in the key table"));
    return keys;
}

Result find(std::string_view file, std::uint32_t appId) {
    Cursor in(file);
    const auto magic = in.number<std::uint32_t>("the header");
    if (magic != Magic27 && magic != Magic28 && magic != Magic29)
        throw Failure{"not an appinfo.vdf of a known version"};
    in.number<std::uint32_t>("the header");
    std::string_view entries = file;
    std::optional<std::uint64_t> keyTableOffset;
    if (magic == Magic29) {
        const auto offset = in.number<std::int64_t>("the header");
        if (offset < static_cast<std::int64_t>(in.position()) ||
            static_cast<std::uint64_t>(offset) > file.size())
            throw Failure{"the key table lies outside the file"};
        keyTableOffset = static_cast<std::uint64_t>(offset);
        entries = file.substr(0, static_cast<std::size_t>(offset));
    }
    const std::size_t fields = magic == Magic27 ? EntryFields27 : EntryFields28;

    Cursor scan(entries);
    scan.take(in.position(), "the header");
    for (;;) {
        const auto id = scan.number<std::uint32_t>("the list of apps");
        if (id == 0)
            return {};
        const auto size = scan.number<std::uint32_t>("an app's entry");
        const std::string_view entry = scan.take(size, "an app's entry");
        if (id != appId)
            continue;
        if (entry.size() < fields)
            throw Failure{"an app's entry is shorter than its fixed fields"};
        std::vector<std::string_view> keys;
        if (keyTableOffset)
            keys = keyTableAt(file, *keyTableOffset);
        KeyValuesReader reader(entry.substr(fields), keyTableOffset ? &keys : nullptr);
        Vdf::Node root;
        root.isBlock = true;
        reader.readPairs(root, 0);
        return {std::move(root), {}};
    }
}

} // namespace

Result findApp(std::string_view file, std::uint32_t appId) noexcept {
    try {
        return find(file, appId);
    } catch (const Failure& failure) {
        return {std::nullopt, failure.message};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "out of memory"};
    }
}

} // namespace AppInfo
