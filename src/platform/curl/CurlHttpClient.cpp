#include "platform/curl/CurlHttpClient.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>

namespace {

class BufferedBody : public HttpBody {
public:
    explicit BufferedBody(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return count;
    }

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

struct Receiver {
    std::string bytes;
    std::size_t maxBody;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& receiver = *static_cast<Receiver*>(user);
    const std::size_t offered = size * count;
    const std::size_t room = receiver.maxBody - receiver.bytes.size();
    receiver.bytes.append(data, std::min(offered, room));
    // Taking less than offered makes libcurl stop the transfer: a server that sends forever ends here.
    return offered <= room ? offered : 0;
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) : m_limits(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient() {
    curl_global_cleanup();
}

std::unique_ptr<HttpBody> CurlHttpClient::open(const std::string& url) {
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    Receiver receiver{{}, m_limits.maxBody};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead only to a checked connection, never down to plain HTTP.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A direct connection: the program takes no configuration from the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Oxbrindle/" OXB_VERSION_STRING);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_limits.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_limits.total.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiver);

    // The outcome of the transfer itself does not matter: a reply that broke off keeps what arrived.
    curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    if (status == 0)
        return nullptr;
    return std::make_unique<BufferedBody>(std::move(receiver.bytes));
}
