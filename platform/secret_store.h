#pragma once
// Where a remembered password lives: the desktop's secret store (Secret Service over
// D-Bus), never the INI file. Tests install an in-memory store.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool remove(const QString& key) = 0;
    // Reads without waiting inside the call: done runs later on this thread from its event
    // loop, and not at all once context is gone. A window that reads while it is built or
    // shown must use this, so no event runs before its own loop does.
    virtual void readLater(const QString& key, QObject* context,
                           std::function<void(std::optional<QString>)> done);
};

// The keychain store of this desktop; every call waits for its answer.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service);
    bool write(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
    void readLater(const QString& key, QObject* context,
                   std::function<void(std::optional<QString>)> done) override;
    QString lastError() const { return lastError_; }

private:
    QString service_;
    QString lastError_;
};

class MemorySecretStore : public SecretStore {
public:
    bool write(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
    bool available = true;

private:
    QHash<QString, QString> values_;
};

SecretStore& secretStore();
void setSecretStore(std::unique_ptr<SecretStore> store);
