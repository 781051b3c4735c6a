/*
 * Holds the constant data of the three group windows and converts rule codes and amounts between
 * list items, edits and the texts sent or stored. The three configurations are built at program
 * start, so static initialisers in other source files must not read them. The schedule and reason
 * tables are built on first use instead, and the lookups below work on positions in them.
 */
#include "riders/rider_groups.h"

#include "core/session/message_box.h"

#include <cmath>

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
} // namespace

// Values are matched to the struct's fields by position. Nearly all are strings, so a swapped pair
// still compiles; a new field needs its value at the same place in all three configurations.
const GroupWindowConfig kDeliveryFeeGroups{
    "Tfrm_WOR11", s("frm_WOR11"), s("배달대행료수수료그룹"), s("2"), GroupRules::Commission,
    s("edtGrpDName"), s("edtGrpDNo"), s("edtGrpDRuleNo"), s("cxViewWorkDGrp"), s("cxViewWorkDGrpRule"),
    s("edtFromDeliveryKeyPress"), s("그  룹  명"), s("대   행   료"), s("대행료"),
    s("SP_CSC_0411_V_20131209"), s("SP_CSC_0412_GET_WK_DGRP_D_LIST"), s("SP_CSC_0413_PUT_WK_DGRP_INFO"),
    s("SP_CSC_0413_MOD_WK_DGRP_INFO"), s("SP_CSC_0414_PUT_WK_DGRP_D_INFO"), s("SP_CSC_0415_MOD_WK_DGRP_D_INFO"),
    s("work_groupD_list"), s("work_groupDRule_list"), s("work_groupDChange_list"), s("work_groupDRuleChange_list"),
    s("배달대행료수수료그룹이 선택되지 않았습니다."), kBoxInfo};

// Here the procedure that adds a group has the higher number, 0427, and the one that changes it
// 0426, the reverse of the other two windows.
const GroupWindowConfig kServiceFeeGroups{
    "Tfrm_WOR12", s("frm_WOR12"), s("봉사료수수료그룹"), s("3"), GroupRules::Commission,
    s("edtGrpSName"), s("edtGrpSNo"), s("edtGrpSRuleNo"), s("cxViewWorkSGrp"), s("cxViewWorkSGrpRule"),
    s("edtDDeliveryPercentKeyPress"), s("그  룹  명"), s("봉   사   료"), s("봉사료"),
    s("SP_CSC_0424_V_20131209"), s("SP_CSC_0425_GET_WK_SGRP_D_LIST"), s("SP_CSC_0427_PUT_WK_SGRP_INFO"),
    s("SP_CSC_0426_MOD_WK_SGRP_INFO"), s("SP_CSC_0428_PUT_WK_SGRP_D_INFO"), s("SP_CSC_0429_MOD_WK_SGRP_D_INFO"),
    s("work_groupS_list"), s("work_groupSRule_list"), s("work_groupSChange_list"), s("work_groupSRuleChange_list"),
    s("봉사료수수료그룹이 선택되지 않았습니다."), kBoxError};

// The two band texts stay empty, as this window carries deduction rules.
const GroupWindowConfig kDeductionGroups{
    "Tfrm_WOR13", s("frm_WOR13"), s("자동캐쉬차감그룹"), s("4"), GroupRules::Deduction,
    s("edtGrpAName"), s("edtGrpANo"), s("edtGrpARuleNo"), s("cxViewWorkAGrp"), s("cxViewWorkAGrpRule"),
    s("edtAutoMoneyKeyPress"), s("차감그룹명"), QString(), QString(),
    s("SP_CSC_0416_V_20131209"), s("SP_CSC_0417_GET_WK_AGRP_D_LIST"), s("SP_CSC_0418_PUT_WK_AGRP_INFO"),
    s("SP_CSC_0419_MOD_WK_AGRP_INFO"), s("SP_CSC_0420_PUT_WK_AGRP_D_INFO"), s("SP_CSC_0421_MOD_WK_AGRP_D_INFO"),
    s("work_groupA_list"), s("work_groupARule_list"), s("work_groupAChange_list"), s("work_groupARuleChange_list"),
    s("자동캐쉬차감그룹이 선택되지 않았습니다."), kBoxInfo};

// The loop goes over pointers, so no configuration is copied.
QString groupListProcOfKind(const QString& kind) {
    for (const GroupWindowConfig* c : {&kDeliveryFeeGroups, &kServiceFeeGroups, &kDeductionGroups})
        if (c->kind == kind)
            return c->groupListProc;
    return {};
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
QString commissionAmountText(double value) { return QString::number(std::llround(value)); }

QString commissionPercentText(double percent) { return QString::number(percent, 'f', 2); }

// Compared as sent: 100.001 goes out as "100.00" and is accepted as 100.
bool commissionPercentAllowed(double percent) { return commissionPercentText(percent).toDouble() <= 100.0; }

double storedNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// The position of an entry is the item index that the lookups return and codeOfItem takes, so
// index 1 stands for code "41". Reordering entries changes those indexes but not the codes.
const QList<CodedItem>& deductionSchedules() {
    static const QList<CodedItem> items{
        {s("매일"), s("0")},       {s("매주월요일"), s("41")}, {s("매주화요일"), s("42")}, {s("매주수요일"), s("43")},
        {s("매주목요일"), s("44")}, {s("매주금요일"), s("45")}, {s("매주토요일"), s("46")}, {s("매주일요일"), s("47")},
        {s("매월1일"), s("1")},    {s("매월5일"), s("5")},     {s("매월10일"), s("10")},  {s("매월15일"), s("15")},
        {s("매월20일"), s("20")},  {s("매월25일"), s("25")},   {s("매월말일"), s("35")}};
    return items;
}

const QList<CodedItem>& deductionReasons() {
    static const QList<CodedItem> items{{s("출근비"), s("41")},         {s("보험료"), s("42")},
                                        {s("프로그램사용료"), s("43")}, {s("오토바이리스비"), s("44")},
                                        {s("패널티"), s("45")},         {s("기타"), s("99")}};
    return items;
}

QString codeOfItem(const QList<CodedItem>& items, int index) {
    // An index of -1, as a combo box reports without a selection, gives the empty code.
    return index >= 0 && index < items.size() ? items.at(index).code : QString();
}

std::optional<int> scheduleItemOfCode(const QString& stored) {
    bool ok = false;
    const int code = stored.trimmed().toInt(&ok);
    // Zero is itself a code in the table, so an empty or non-numeric text selects the first item,
    // "매일". Numeric comparison also lets "01" find code "1" at index 8.
    const int value = ok ? code : 0;
    const QList<CodedItem>& items = deductionSchedules();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).code.toInt() == value)
            return i;
    return std::nullopt;
}

// Goes through the same lookup as the item selection, so grid text and selected item agree; an
// empty code shows "매일".
QString scheduleTextOfCode(const QString& stored) {
    const std::optional<int> item = scheduleItemOfCode(stored);
    return item ? deductionSchedules().at(*item).text : QString();
}

// Unlike the schedule, nothing falls back to a first item: an empty code selects none, and "041"
// does not match "41".
std::optional<int> reasonItemOfCode(const QString& stored) {
    const QList<CodedItem>& items = deductionReasons();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).code == stored.trimmed())
            return i;
    return std::nullopt;
}

QString deductionAmountText(double editValue, bool credit) {
    // The edit's own sign is dropped, so only the direction decides: -5000 with credit gives
    // "5000", 5000 without it "-5000". Zero gives "0" either way.
    const qint64 size = std::llround(std::fabs(editValue));
    return QString::number(credit ? size : -size);
}

// Reverses deductionAmountText: "-5000" shows 5000 as a deduction.
ShownDeduction shownDeduction(const QString& stored) {
    const double v = storedNumber(stored);
    return {std::fabs(v), v > 0};
}
