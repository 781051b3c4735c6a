/*
 * Keeps secrets by key in the desktop keychain or in memory, behind one store for the whole
 * process. secretStore() and setSecretStore() share the slot that owns it; a replacement destroys
 * the former store, so references to it must not be kept. The blocking keychain calls run a job
 * through runJob's nested event loop, while readLater answers by callback.
 */
#include "platform/secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

std::unique_ptr<SecretStore>& storeSlot() {
    static std::unique_ptr<SecretStore> store = std::make_unique<KeychainSecretStore>(QStringLiteral("Velmor Store"));
    return store;
}

// Runs a keychain job to its end; a store that never answers counts as failed.
bool runJob(QKeychain::Job& job, QString& error) {
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The callers keep the job on their stack and its error is read after the loop, so it must not
    // delete itself.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    if (job.error() != QKeychain::NoError) {
        // Written on failure alone: after a success the text of an earlier failure stays.
        error = job.errorString();
        return false;
    }
    return true;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

bool KeychainSecretStore::write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(service_);
    // Without a keychain the job fails; the library would otherwise fall back to plain-text
    // settings.
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job, lastError_);
}

std::optional<QString> KeychainSecretStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(key);
    if (!runJob(job, lastError_))
        return std::nullopt;
    return job.textData();
}

void KeychainSecretStore::readLater(const QString& key, QObject* context,
                                    std::function<void(std::optional<QString>)> done) {
    // The job deletes itself once it has answered, whether or not context still exists.
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setInsecureFallback(false);
    job->setKey(key);
    // With context as the receiver, done is dropped once context is destroyed. The lambda uses
    // this store, which must therefore live until the answer or the end of context.
    QObject::connect(job, &QKeychain::Job::finished, context, [this, done = std::move(done)](QKeychain::Job* j) {
        if (j->error() != QKeychain::NoError) {
            lastError_ = j->errorString();
            done(std::nullopt);
            return;
        }
        done(static_cast<QKeychain::ReadPasswordJob*>(j)->textData());
    });
    job->start();
}

bool KeychainSecretStore::remove(const QString& key) {
    QKeychain::DeletePasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(key);
    return runJob(job, lastError_);
}

void SecretStore::readLater(const QString& key, QObject* context,
                            std::function<void(std::optional<QString>)> done) {
    QMetaObject::invokeMethod(
        context, [this, key, done = std::move(done)] { done(read(key)); }, Qt::QueuedConnection);
}

bool MemorySecretStore::write(const QString& key, const QString& secret) {
    if (!available)
        return false;
    values_.insert(key, secret);
    return true;
}

std::optional<QString> MemorySecretStore::read(const QString& key) {
    // contains() tells a stored empty secret from a missing one.
    if (!available || !values_.contains(key))
        return std::nullopt;
    return values_.value(key);
}

bool MemorySecretStore::remove(const QString& key) {
    if (!available)
        return false;
    // Removing an absent key counts as success too.
    values_.remove(key);
    return true;
}

SecretStore& secretStore() { return *storeSlot(); }
void setSecretStore(std::unique_ptr<SecretStore> store) { storeSlot() = std::move(store); }
