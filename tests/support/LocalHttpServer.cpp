#include "support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int boundSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a local port");
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0)
            return false;
        sent += static_cast<std::size_t>(now);
    }
    return true;
}

std::string head(int status, const std::string& extraHeaders, const std::string& length) {
    return "HTTP/1.1 " + std::to_string(status) + " Canned\r\nConnection: close\r\n" + length + extraHeaders +
           "\r\n";
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    m_listener = boundSocket(m_port);
    listen(m_listener, 8);
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

void LocalHttpServer::reply(std::string body, int status, std::string extraHeaders) {
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Reply;
    m_body = std::move(body);
    m_status = status;
    m_extraHeaders = std::move(extraHeaders);
}

void LocalHttpServer::neverAnswer() {
    std::lock_guard lock(m_mutex);
    m_mode = Mode::NeverAnswer;
}

void LocalHttpServer::cutOff(std::string body, std::size_t sent, AfterCut then) {
    std::lock_guard lock(m_mutex);
    m_mode = Mode::CutOff;
    m_body = std::move(body);
    m_sent = std::min(sent, m_body.size());
    m_afterCut = then;
}

void LocalHttpServer::sendForever() {
    std::lock_guard lock(m_mutex);
    m_mode = Mode::SendForever;
}

QString LocalHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

bool LocalHttpServer::waitReadable(int fd) const {
    pollfd watched{fd, POLLIN, 0};
    while (!m_stop) {
        if (poll(&watched, 1, 20) > 0)
            return true;
    }
    return false;
}

void LocalHttpServer::serve() {
    while (waitReadable(m_listener)) {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        answer(client);
        close(client);
    }
}

void LocalHttpServer::answer(int client) {
    std::string request;
    char chunk[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(client))
            return;
        const ssize_t got = recv(client, chunk, sizeof chunk, 0);
        if (got <= 0)
            return;
        request.append(chunk, static_cast<std::size_t>(got));
    }
    ++m_requests;

    std::unique_lock lock(m_mutex);
    const Mode mode = m_mode;
    const std::string body = m_body;
    const int status = m_status;
    const std::string extra = m_extraHeaders;
    const std::size_t sent = m_sent;
    const AfterCut afterCut = m_afterCut;
    lock.unlock();

    // Holding a connection open ends when the client gives up (it reads as closed) or the test ends.
    const auto holdUntilClientLeaves = [&] {
        while (waitReadable(client) && recv(client, chunk, sizeof chunk, 0) > 0) {
        }
    };
    switch (mode) {
    case Mode::Reply:
        sendAll(client,
                head(status, extra, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body);
        break;
    case Mode::NeverAnswer:
        holdUntilClientLeaves();
        break;
    case Mode::CutOff:
        sendAll(client, head(200, {}, "Content-Length: " + std::to_string(body.size()) + "\r\n") +
                            body.substr(0, sent));
        if (afterCut == AfterCut::Stall)
            holdUntilClientLeaves();
        break;
    case Mode::SendForever: {
        const std::string block(4096, 'x');
        if (sendAll(client, head(200, {}, {})))
            while (!m_stop && sendAll(client, block)) {
            }
        break;
    }
    }
}

RefusingPort::RefusingPort() : m_socket(boundSocket(m_port)) {}

RefusingPort::~RefusingPort() {
    close(m_socket);
}

QString RefusingPort::url() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}
