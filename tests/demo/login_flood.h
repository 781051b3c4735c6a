#pragma once
// Connections that send log-ins of made-up ids one after another, each bound to its address,
// and come back at once whenever the server closes them: a peer that keeps the server at its
// cap. They run on a thread of their own until the flood is destroyed.
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

class LoginFlood {
public:
    LoginFlood(quint16 port, const QStringList& addresses, int connectionsEach);
    ~LoginFlood();
    LoginFlood(const LoginFlood&) = delete;
    LoginFlood& operator=(const LoginFlood&) = delete;

    // Log-ins answered, and connections the server closed, so far.
    int answers() const { return answers_.load(); }
    int closings() const { return closings_.load(); }

private:
    void run(quint16 port, QStringList addresses, int connectionsEach);

    std::atomic<bool> stop_{false};
    std::atomic<int> answers_{0};
    std::atomic<int> closings_{0};
    std::thread thread_;
};
