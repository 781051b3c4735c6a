#pragma once
// What the two barcode scanners send, read without a port: the hand scanner's STX ... ETX
// packets, split as blocks arrive, and the fixed scanner's pending text, which collects
// blocks until its flush timer gives the code.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The most bytes one receive event reads; more are read as further blocks.
inline constexpr int kScannerBlockBytes = 1024;
QList<QByteArray> scannerBlocks(const QByteArray& received);

// The hand scanner's packets: the text between STX (02) and ETX (03). A packet may arrive
// over several blocks and one block may close several; bytes outside a packet are dropped.
class BarcodePacketSplitter {
public:
    // The packets this block completes, in order.
    QStringList feed(const QByteArray& block);

private:
    QByteArray packet_;
    bool inPacket_ = false;
};

// The fixed scanner's text since the last flush.
class FixedScanBuffer {
public:
    // The block as received, joined and trimmed; true when it was taken and the flush timer
    // is to start again. A block equal to the whole pending text is a repeated send of the
    // same code and is dropped, unless the pending text is a single character.
    bool take(const QByteArray& block);
    // The pending text's decimal digits; the pending text is emptied.
    QString flush();
    const QString& pending() const { return pending_; }

private:
    QString pending_;
};
