#pragma once
// Two code groups of the server's code list that the order board builds its goods menu from.
#include <QString>
#include <array>

struct TGoodsKind {
    QString Code;
    QString Name;
};

struct TGoodsDetailKind {
    QString Code;
    QString Name;
    QString KindCode; // the goods kind it belongs to
};

constexpr int kGoodsKindCount = 100;
constexpr int kGoodsDetailKindCount = 200;

extern std::array<TGoodsKind, kGoodsKindCount> g_GoodsKindList;                   // group "A2"
extern std::array<TGoodsDetailKind, kGoodsDetailKindCount> g_GoodsDetailKindList; // group "A3"

// Empty the table and fill it from entry 0 in reply order; rows beyond the table are dropped.
void proc_GoodsKindLoad();
void proc_GoodsDetailKindLoad();
