#pragma once
// The master account of a branch or store, which its editor saves after the branch or store
// itself: registered with the record, its password rewritten on a change. Both editors share
// the requests and the handling of every save step's reply.
#include "core/link/request.h"

#include <QString>
#include <optional>

struct MasterAccount {
    QString id;
    QString password;
    QString hdCode, brCode, stCode;
    QString level;          // "22" store master, "32" branch master
    QString operatorId;
};

// SP_CSC_0501_PUT_USR_INFO: the master registered with the record.
ProcCall masterRegisterCall(const MasterAccount& master);
// SP_CSC_0506_MOD_USR_PASS: the master's password rewritten.
ProcCall masterPasswordCall(const MasterAccount& master);

// What an editor's save step shows when it fails.
struct SaveStepTexts {
    QString noData;         // an empty reply list
    QString lastCode;       // the last return code read before the step, put after the first two texts
};

// How an editor's save steps are dumped and what a refused or unreadable page shows.
struct SaveStepStyle {
    QString dump;
    QString refusalPrefix;      // put before the server's code text
    bool silentMalformed;       // a page that is not XML ends the save without a box
};
inline const SaveStepStyle kStoreSaveSteps{QStringLiteral("st_info_saveNupdate"),
                                           QStringLiteral("저장하는데 실패하였습니다.\r\n"), false};
inline const SaveStepStyle kBranchSaveSteps{QStringLiteral("br_info_saveNupdate"), QString(), true};

// The request exchange of an administration screen: a refused request shows the receive-error
// text and an empty reply noData, each followed by suffix; a failure inside is logged. The rows
// when every page was read and accepted.
std::optional<Rows> RunAdminRequest(const ProcCall& call, const QString& noData, const QString& suffix = {});
// Runs one step of an editor's save and shows its failure; the rows when it succeeded.
std::optional<Rows> RunEditorSaveStep(ProcCall call, const SaveStepTexts& texts,
                                      const SaveStepStyle& style = kStoreSaveSteps);
