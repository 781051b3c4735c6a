#pragma once
// An order's texts as the board keeps them: the UTF-8 bytes of all its fields one after
// another in one buffer, after a table of where they start. A reply row is kept as the bytes
// it came in (separators and all), so that the next refresh compares it with one memcmp and
// a field is read without splitting the row again; texts are made only when asked for.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

class OrderTexts {
public:
    OrderTexts() = default;
    // A reply row: fields split on the separator "│" (a trailing separator makes a last, empty
    // field, as the reply sends it).
    static OrderTexts fromRow(QByteArrayView row);
    // Texts as given; a text may hold anything, the separator too.
    static OrderTexts fromTexts(const QStringList& texts);
    // The rows of a reply page, as fromRow makes each, packed one after another into one block
    // that their texts share: a day's first load makes a hundred thousand of them, and an
    // allocation each (with the heap growing under them page by page) cost more than their
    // bytes. The block goes with the last texts that hold it.
    static std::vector<OrderTexts> fromRows(const std::vector<QByteArrayView>& rows);

    bool isEmpty() const { return bytes_.isEmpty(); }
    int size() const;
    // Field n's bytes; empty past the last field.
    QByteArrayView bytes(int n) const;
    // Fields `ascending` (each number at least the one before) into `out`, as bytes() gives each,
    // in one walk where they lie near one another: the fill reads several keys of every order.
    void bytes(std::span<const int> ascending, std::span<QByteArrayView> out) const;
    QString text(int n) const { return QString::fromUtf8(bytes(n)); }
    // Same as QStringList::value: "" past the last field.
    QString value(int n) const { return text(n); }
    QStringList texts() const;
    // Whether a reply row is the one these texts were taken from.
    bool isRow(QByteArrayView row) const;
    // The reply row these texts were taken from; empty for texts given as such.
    QByteArrayView rowBytes() const;
    // Whether field n reads the same in both.
    bool sameField(const OrderTexts& other, int n) const { return bytes(n) == other.bytes(n); }
    // Bytes held, the table of starts included.
    qsizetype heldBytes() const { return bytes_.size(); }

    struct Layout {
        quint32 count;
        bool wide;
        bool sparse;      // only every eighth field's start is kept (a reply row)
        qsizetype head;   // bytes before the payload
    };

private:
    static OrderTexts packed(const std::vector<quint32>& starts, QByteArrayView payload, bool separated);
    static OrderTexts sliceOf(const QByteArray& block, qsizetype from, qsizetype size);
    Layout layout() const;
    qsizetype startOf(const Layout& l, int n) const;

    // [field count][starts][payload]; the payload of a row is the row itself, a field ending
    // where the next separator begins, and only every eighth field's start is kept; texts keep
    // each field's start.
    QByteArray bytes_;
    bool separated_ = false;   // fields are separated by "│" in the payload (a reply row)
};

// The separator of a reply row's fields, "│", as UTF-8.
inline constexpr char kRowSeparator[] = "\xE2\x94\x82";
inline constexpr qsizetype kRowSeparatorBytes = 3;
// Where the field that starts at `from` ends in a row's bytes: at the next separator or the end.
qsizetype rowFieldEnd(QByteArrayView row, qsizetype from);
