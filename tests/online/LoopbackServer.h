#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace tessivo::test {

// A loopback server that takes connections and never answers: it counts who
// came and how many were open at once, and a client's time-out is the only way out.
class LoopbackServer {
public:
    LoopbackServer()
    {
        m_socket = Bound();
        ::listen(m_socket, 64);
        m_thread = std::thread([this] { Accept(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        m_thread.join();
        for (int c : m_clients)
            ::close(c);
        ::close(m_socket);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port(m_socket)); }
    int Connections() const { return m_connections; }
    int MostOpenAtOnce() const { return m_mostOpen; }

    // A loopback URL where nothing listens: connecting is refused at once.
    static std::string ClosedUrl()
    {
        const int s = Bound();
        const std::string url = "http://127.0.0.1:" + std::to_string(Port(s));
        ::close(s);
        return url;
    }

    // One request taken on a loopback port and given `answer` (a whole HTTP
    // response): the future holds what came, headers and body.
    static std::future<std::string> OneAnswer(int& port, std::string answer)
    {
        const int listener = Bound();
        ::listen(listener, 1);
        port = Port(listener);
        return std::async(std::launch::async, [listener, answer = std::move(answer)] {
            const int client = ::accept(listener, nullptr, nullptr);
            std::string request;
            char buffer[4096];
            for (;;) {
                const auto head = request.find("\r\n\r\n");
                if (head != std::string::npos) {
                    const auto at = request.find("Content-Length: ");
                    const std::size_t body = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                    if (request.size() >= head + 4 + body)
                        break;
                }
                const ssize_t got = ::read(client, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, std::size_t(got));
            }
            (void)::write(client, answer.data(), answer.size());
            ::close(client);
            ::close(listener);
            return request;
        });
    }

private:
    static int Bound()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return s;
    }
    static int Port(int s)
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    void Accept()
    {
        while (!m_stop) {
            std::vector<pollfd> waiting { { m_socket, POLLIN, 0 } };
            for (int c : m_clients)
                waiting.push_back({ c, POLLIN, 0 });
            if (::poll(waiting.data(), waiting.size(), 20) <= 0)
                continue;
            // What a client sends is read and dropped; its end of file is a connection closed.
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                if (!waiting[i].revents)
                    continue;
                char scratch[4096];
                if (::read(waiting[i].fd, scratch, sizeof scratch) <= 0) {
                    std::erase(m_clients, waiting[i].fd);
                    ::close(waiting[i].fd);
                }
            }
            if (waiting[0].revents & POLLIN) {
                if (const int client = ::accept(m_socket, nullptr, nullptr); client >= 0) {
                    m_clients.push_back(client);
                    ++m_connections;
                }
            }
            m_mostOpen = std::max<int>(m_mostOpen, m_clients.size());
        }
    }

    int m_socket = -1;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_mostOpen { 0 };
    std::vector<int> m_clients;
    std::thread m_thread;
};

} // namespace tessivo::test
