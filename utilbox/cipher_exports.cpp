// The byte-stream cipher of the utility library. Its three constants are settings, so
// that they are kept out of the code; the defaults are the values it always used.
#include "utilbox/utilbox.h"

#include "core/settings/ini_file.h"
#include "utilbox/config_folder.h"
#include "utilbox/exported_text.h"

#include <cctype>
#include <optional>

using namespace utilbox;

namespace {

constexpr int kMaxPlainBytes = 255;
constexpr int kMaxHexDigits = 511;

struct CipherKeys {
    quint16 start;
    quint16 multiplier;
    quint16 addend;
};

constexpr CipherKeys kDefaultKeys{0x3A5C, 0x6F2B, 0x1D87};

CipherKeys cipherKeys() {
    const IniFile ini(configFile(QStringLiteral("utilbox.ini")));
    const QString section = QStringLiteral("Cipher");
    return {quint16(ini.ReadInteger(section, QStringLiteral("StartKey"), kDefaultKeys.start)),
            quint16(ini.ReadInteger(section, QStringLiteral("Multiplier"), kDefaultKeys.multiplier)),
            quint16(ini.ReadInteger(section, QStringLiteral("Addend"), kDefaultKeys.addend))};
}

// Runs the key over the enciphered bytes, which both directions feed back the same way.
class KeyStream {
public:
    explicit KeyStream(const CipherKeys& keys) : keys_(keys), key_(keys.start) {}
    quint8 mask() const { return quint8(key_ >> 8); }
    void feed(quint8 cipherByte) { key_ = quint16((key_ + cipherByte) * keys_.multiplier + keys_.addend); }

private:
    CipherKeys keys_;
    quint16 key_;
};

std::optional<QByteArray> hexBytes(const QByteArray& hex) {
    if (hex.size() > kMaxHexDigits || hex.size() % 2 != 0)
        return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(hex);
}

} // namespace

extern "C" {

const char* Encryption(const char* text) {
    const QByteArray plain = argBytes(text);
    if (plain.size() > kMaxPlainBytes)
        return resultBytes(QByteArray());
    KeyStream key(cipherKeys());
    QByteArray cipher;
    for (char p : plain) {
        const auto c = quint8(quint8(p) ^ key.mask());
        cipher += char(c);
        key.feed(c);
    }
    return resultBytes(cipher.toHex().toUpper());
}

const char* Decryption(const char* hex) {
    const auto cipher = hexBytes(argBytes(hex));
    if (!cipher)
        return resultBytes(QByteArray());
    KeyStream key(cipherKeys());
    QByteArray plain;
    for (char c : *cipher) {
        plain += char(quint8(c) ^ key.mask());
        key.feed(quint8(c));
    }
    return resultBytes(plain);
}

} // extern "C"
