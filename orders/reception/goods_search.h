#pragma once
// The order window's goods search without its widgets: what the typed texts ask for, which
// goods of the downloaded tables answer, and the order in which the list shows them.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The keys of the two search edits. The goods text may carry a leading part up to "]", "#"
// or "$" (a copied label), and "category/name".
struct GoodsSearchKeys {
    QString category; // trimmed before the test
    QString name;     // without blanks
    QString store;
};
GoodsSearchKeys parseGoodsSearchKeys(const QString& goodsText, const QString& storeText);

enum class GoodsSearchKind { OrderAgency, DeliveryAgency, Quick };

struct GoodsSearchRequest {
    GoodsSearchKind kind = GoodsSearchKind::Quick;
    GoodsSearchKeys keys;
    QString endX; // the destination
    QString endY;
    QStringList orderStores; // distinct store codes already in the order goods grid
    bool editing = false;    // an order loaded for editing offers only its own stores
    QString deliveryStore;   // delivery agency: the store picked in cboStoreCode (empty: none)
    QString deliveryBranch;  // delivery agency: the branch picked in cboBranch
    QString pickedStore;     // order agency: the store picked in 가맹점조회 (empty: none)
};

// One line of the search list.
struct GoodsHit {
    QString goodsName;
    QString barcode; // the picture key
    qint64 price = 0;
    QString stName;
    QString goodsCode;
    QString stCode;
    double distance = 0; // road km, one decimal
    QString category;
    QString brCode;
    QString mapX;
    QString mapY;
    qint64 deliveryAmount = 0;
    QString order; // the sort key
};

// Order agency keeps stores this near (road km).
constexpr double kGoodsSearchRadiusKm = 3.9;
// The search looks at its cancel check before the first row and after every this many rows.
constexpr int kGoodsSearchCheckRows = 100;

// Fills hits from g_GoodsListB (order agency) or g_GoodsListA (delivery agency). cancelled
// runs at every check (the window lets its events run there); when it answers true the
// search ends at once with the hits so far and returns false.
bool runGoodsSearch(const GoodsSearchRequest& request, QList<GoodsHit>& hits,
                    const std::function<bool()>& cancelled = {});
// Ascending on the sort key: the order's stores first, then nearer stores, then the goods'
// sort weight.
void sortGoodsHits(QList<GoodsHit>& hits);
// The coordinate texts the distance is computed from: trimmed and cut to 9 (x) and 8 (y) characters.
QString goodsSearchX(const QString& x);
QString goodsSearchY(const QString& y);
