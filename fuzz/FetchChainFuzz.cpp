// Arbitrary reply bytes through the fetch, the cleaning, the version comparison and the address
// test that guard what the program shows and types.
#include "core/net/FetchedText.h"
#include "core/net/IpAddressText.h"
#include "core/net/PublishedVersion.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The first byte sets how much each read hands over (a slow network delivers less than asked);
// an empty input stands for a URL that cannot be opened.
class BytesClient : public HttpClient {
public:
    BytesClient(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::unique_ptr<HttpBody> open(const std::string&) override {
        if (m_size == 0)
            return nullptr;
        return std::make_unique<Body>(m_data + 1, m_size - 1, std::size_t{m_data[0]} + 1);
    }

private:
    class Body : public HttpBody {
    public:
        Body(const std::uint8_t* data, std::size_t size, std::size_t step)
            : m_data(data), m_size(size), m_step(step) {}
        std::size_t read(char* buffer, std::size_t size) override {
            const std::size_t count = std::min({size, m_step, m_size - m_at});
            std::memcpy(buffer, m_data + m_at, count);
            m_at += count;
            return count;
        }

    private:
        const std::uint8_t* m_data;
        std::size_t m_size;
        std::size_t m_step;
        std::size_t m_at = 0;
    };

    const std::uint8_t* m_data;
    std::size_t m_size;
};

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BytesClient http(data, size);
    const QString fetched = fetchUrlText(http, QStringLiteral("http://fuzz.test/"));
    require(size == 0 ? fetched.isEmpty() : fetched.size() >= 256);

    const QString cleaned = cleanFetchedText(fetched);
    require(cleaned == fetched.left(fetched.indexOf(QChar(u'\0'))).remove(QChar(u'\n')));

    const bool newer = publishedIsNewer(cleaned, QStringLiteral("2.1"));
    require(!newer || cleaned.size() >= 8);

    const QString trimmed = trimWhiteSpace(fetched);
    for (const QChar end : {QChar(u' '), QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
        require(!trimmed.startsWith(end) && !trimmed.endsWith(end));
    require(fetched.contains(trimmed));
    if (isIpAddress(cleaned))
        require(cleaned.size() <= 45 && !cleaned.contains(QChar(u' ')) && !cleaned.contains(QChar(u'\r')));
    return 0;
}
