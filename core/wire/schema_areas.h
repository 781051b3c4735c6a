#pragma once
// Each area's schema declarations; proc_schema.cpp gathers them.
#include "core/wire/proc_schema.h"

const QList<ProcSchema>& sessionSchemas();     // login, start-up, master data, codes, list fixtures
const QList<ProcSchema>& boardSchemas();       // the board: search, status changes, dispatch, call status, slips
const QList<ProcSchema>& receptionSchemas();   // the order window: save, numbers, fees, cash receipts, lookups
const QList<ProcSchema>& customerSchemas();    // customers, messages, SMS
const QList<ProcSchema>& riderSchemas();       // riders, groups, cash, ratings, rider reports
const QList<ProcSchema>& adminSchemas();       // users, organisation, stores, branches, tariffs, settings
const QList<ProcSchema>& goodsReportSchemas(); // goods, statistics, settlement, loans
