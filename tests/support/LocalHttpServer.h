#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// A tiny HTTP server on 127.0.0.1 with a port of its own, answering every request the same way, one
// connection at a time on a thread of its own. It can also misbehave: never answer, cut a body off
// short of the length it announced, or send without end.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void reply(std::string body, int status = 200, std::string extraHeaders = {});
    void neverAnswer();
    // What follows a body cut off short of its announced length: nothing more on an open connection,
    // or the connection closed.
    enum class AfterCut { Stall, Close };
    // Announces body's length, sends only its first sent bytes, then stalls or closes.
    void cutOff(std::string body, std::size_t sent, AfterCut then);
    void sendForever();

    QString url(const QString& path = QStringLiteral("/")) const;
    int requests() const { return m_requests; }

private:
    enum class Mode { Reply, NeverAnswer, CutOff, SendForever };
    void serve();
    void answer(int client);
    bool waitReadable(int fd) const;

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::Reply;
    std::string m_body;
    int m_status = 200;
    std::string m_extraHeaders;
    std::size_t m_sent = 0;
    AfterCut m_afterCut = AfterCut::Stall;
    std::thread m_thread;
};

// A local port where nothing listens: connecting to it is refused at once.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    QString url() const;

private:
    int m_socket = -1;
    int m_port = 0;
};
