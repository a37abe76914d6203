// Arbitrary reply bytes through the fetch, the cleaning, the version comparison and the address
// test that guard what the program shows and types.
#include "core/net/FetchedText.h"
#include "core/net/IpAddressText.h"
#include "core/net/PublishedVersion.h"
#include "platform/HttpClient.h"

#include <cstdint>

namespace {

// The input is the reply's body; an empty input stands for a URL that gives no reply.
class BytesClient : public HttpClient {
public:
    BytesClient(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::optional<QByteArray> get(const std::string&) override {
        if (m_size == 0)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(m_data), static_cast<qsizetype>(m_size));
    }

private:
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
    const std::optional<QString> reply = fetchUrlText(http, QStringLiteral("http://fuzz.test/"));
    require(reply.has_value() == (size != 0));
    const QString fetched = reply.value_or(QString());
    require(fetched.size() == static_cast<qsizetype>(size));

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
