#include "curl/CurlHttpClient.h"

#include "curl/CurlLibrary.h"

#include <algorithm>

namespace {

struct Receiver {
    QByteArray bytes;
    std::size_t maxBody;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& receiver = *static_cast<Receiver*>(user);
    const std::size_t offered = size * count;
    const std::size_t room = receiver.maxBody - static_cast<std::size_t>(receiver.bytes.size());
    receiver.bytes.append(data, static_cast<qsizetype>(std::min(offered, room)));
    // Taking less than offered makes libcurl fail the transfer: a server that sends forever ends here.
    return offered <= room ? offered : 0;
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) : m_limits(limits) {}

std::optional<QByteArray> CurlHttpClient::get(const std::string& url) {
    // Without libcurl nothing can be fetched, as when the server cannot be reached.
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl)
        return std::nullopt;
    CURL* easy = curl->easy_init();
    if (!easy)
        return std::nullopt;
    Receiver receiver{{}, m_limits.maxBody};
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead only to a checked connection, never down to plain HTTP.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A direct connection: the program takes no configuration from the environment.
    curl->easy_setopt(easy, CURLOPT_PROXY, "");
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "Oxbrindle/" OXB_VERSION_STRING);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_limits.connect.count()));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_limits.total.count()));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &receiver);

    // A time limit, a dropped connection, fewer bytes than announced and a body past the size limit
    // all end the transfer with an error: no whole reply.
    const CURLcode outcome = curl->easy_perform(easy);
    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl->easy_cleanup(easy);
    if (outcome != CURLE_OK || status == 0)
        return std::nullopt;
    return std::move(receiver.bytes);
}
