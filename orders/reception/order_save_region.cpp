#include "orders/reception/order_save_region.h"

#include "core/files/log.h"
#include "core/files/util_library.h"
#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/distance.h"
#include "core/ui/order_board_host.h"
#include "orders/reception/fee_rules.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_record.h"
#include "orders/reception/order_save_rules.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <exception>

namespace {

const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");
const QString kQuickService = QStringLiteral("3");

const QString kNoCustomerTel = QStringLiteral("고객번호는 필수 입력항목입니다");
const QString kTelNotNumeric = QStringLiteral("고객번호는 숫자만 입력하세요");
const QString kNoCallerInfo = QStringLiteral("발신정보없음");
const QString kGoodsAbovePrice = QStringLiteral("상품가격이 요금합계보다 큽니다.\r\n상품요금을 변경해주세요.");
const QString kNoStoreGoods = QStringLiteral("가맹점 상품이 없거나 검색하지 않은 임의상품만 있습니다.");
const QString kNoVan = QStringLiteral("지사에 카드 밴사 정보가 없습니다.");
const QString kNoBranchNumber =
    QStringLiteral("선택된 지사의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");
const QString kNoStoreNumber =
    QStringLiteral("선택된 가맹점의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");
const QString kEditModeCaption = QStringLiteral("[수정모드]");
const QString kPriceRestName = QStringLiteral("임의상품");
const QString kPriceRestKind = QStringLiteral("미등록");
constexpr int kCloseArmed = 99;
constexpr int kFinalWaits = 4;
constexpr int kFinalWaitMs = 50;

QString editModeQuestion(const QString& action) {
    return QStringLiteral("현재 화면은 오더 수정모드 입니다.\r\n\r\n수정모드에서 해당 오더를 신규오더로 ") + action +
           QStringLiteral(" 하시겠습니까?");
}

QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->data(Qt::EditRole).toString() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QVariant& value) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setData(Qt::EditRole, value);
    else {
        auto* fresh = new QTableWidgetItem;
        fresh->setData(Qt::EditRole, value);
        grid->setItem(row, column, fresh);
    }
}

qint64 amountOf(const QDoubleSpinBox* edit) { return qint64(edit->value()); }

std::optional<TBR_NO_LIST> branchRow(const QString& branchCode) {
    const qsizetype row = branchCode.isEmpty() ? -1 : g_BranchCodes.indexOf(branchCode);
    if (row < 0 || row >= g_BranchList.count())
        return std::nullopt;
    return g_BranchList.at(int(row));
}

std::optional<TST_NO_LIST> storeRow(const QStringList& codes, const PackedTable<TST_NO_LIST>& stores,
                                    const QString& storeCode) {
    const qsizetype row = storeCode.isEmpty() ? -1 : codes.indexOf(storeCode);
    if (row < 0 || row >= stores.count())
        return std::nullopt;
    return stores.at(int(row));
}

// The goods record of a goods row, or the stand-in of an item no table holds.
GoodsLineItem goodsItemOf(const SaveGoodsRow& row, const QString& serviceKind) {
    const GoodsTable* table = serviceKind == kOrderAgency     ? &g_GoodsListB
                              : serviceKind == kDeliveryAgency ? &g_GoodsListA
                                                               : nullptr;
    const int found = table ? table->indexOfKey(row.goodsCode + row.storeCode) : -1;
    if (found < 0)
        return unregisteredGoodsItem(row.name);
    GoodsLineItem item = goodsLineItemOf(table->at(found));
    if (item.barcode == kUnregisteredBarcode)
        item.goodsName = row.name;
    return item;
}

} // namespace

void OrderSaveRegion::connectControls() {
    TfrmJON01& w = window_;
    for (QPushButton* accept : {w.btnCmdJoin, w.cxButton17})
        QObject::connect(accept, &QPushButton::clicked, &w, [this, accept] { btnCmdJoinClick(accept); });
    for (QPushButton* question : {w.btnCmdQuestion, w.cxButton19})
        QObject::connect(question, &QPushButton::clicked, &w, [this, question] { btnCmdQuestionClick(question); });
    QObject::connect(w.btnCmdJoinCopy, &QPushButton::clicked, &w, [this] { btnCmdJoinCopyClick(); });
    QObject::connect(w.btnCmdWait, &QPushButton::clicked, &w, [this] { btnCmdWaitClick(); });
    QObject::connect(w.btnCmdWaitCopy, &QPushButton::clicked, &w, [this] { btnCmdWaitCopyClick(); });
    QObject::connect(w.btnCmdNoSms, &QPushButton::clicked, &w, [this] { btnCmdNoSmsClick(); });
    QObject::connect(w.btnOwnerDelive, &QPushButton::clicked, &w, [this] { btnOwnerDeliveClick(); });
}

void OrderSaveRegion::runAction(QPushButton* pressed, QPushButton* fallback, const std::function<void()>& action) {
    QPushButton* button = pressed ? pressed : fallback;
    button->setEnabled(false);
    action();
    button->setEnabled(true);
}

bool OrderSaveRegion::copyInEditModeConfirmed(const QString& action) {
    if (window_.btnCmdUpdSave->isHidden())
        return true;
    return AskSystem(kEditModeCaption, editModeQuestion(action), false);
}

void OrderSaveRegion::btnCmdJoinClick(QPushButton* pressed) {
    TfrmJON01& w = window_;
    runAction(pressed, w.btnCmdJoin, [&] {
        w.setCopyMark(QString());
        if (w.func_ServiceFeeCheck())
            proc_OrderAccept();
    });
}

void OrderSaveRegion::btnCmdJoinCopyClick() {
    TfrmJON01& w = window_;
    runAction(w.btnCmdJoinCopy, nullptr, [&] {
        if (!copyInEditModeConfirmed(QStringLiteral("[접수후복사]")))
            return;
        w.setCopyMark(kJoinCopyMark);
        if (w.func_ServiceFeeCheck())
            proc_OrderAccept();
    });
}

void OrderSaveRegion::btnCmdWaitClick() {
    TfrmJON01& w = window_;
    runAction(w.btnCmdWait, nullptr, [&] {
        w.setCopyMark(QString());
        if (w.func_ServiceFeeCheck() && func_OrderCheck())
            proc_OrderSave(kWaitMode);
    });
}

void OrderSaveRegion::btnCmdWaitCopyClick() {
    TfrmJON01& w = window_;
    runAction(w.btnCmdWaitCopy, nullptr, [&] {
        if (!copyInEditModeConfirmed(QStringLiteral("[대기후복사]")))
            return;
        w.setCopyMark(kJoinCopyMark);
        if (w.func_ServiceFeeCheck() && func_OrderCheck())
            proc_OrderSave(kWaitMode);
    });
}

void OrderSaveRegion::btnCmdQuestionClick(QPushButton* pressed) {
    TfrmJON01& w = window_;
    runAction(pressed, w.btnCmdQuestion, [&] {
        w.setCopyMark(QString());
        if (w.func_ServiceFeeCheck() && func_OrderCheck())
            proc_OrderSave(kQuestionMode);
    });
}

void OrderSaveRegion::btnCmdNoSmsClick() {
    TfrmJON01& w = window_;
    runAction(w.btnCmdNoSms, nullptr, [&] {
        w.setCopyMark(QString());
        if (func_OrderCheck())
            proc_OrderSave(kRefuseSmsMode);
    });
}

void OrderSaveRegion::btnOwnerDeliveClick() {
    TfrmJON01& w = window_;
    runAction(w.btnOwnerDelive, nullptr, [&] {
        w.setCopyMark(QString());
        if (!w.func_ServiceFeeCheck() || !func_OrderCheck() || !w.btnCmdJoin->isEnabled())
            return;
        w.btnCmdJoin->setEnabled(false);
        proc_OrderSave(kOwnDeliveryMode);
        w.btnCmdJoin->setEnabled(true);
    });
}

void OrderSaveRegion::proc_OrderAccept() {
    TfrmJON01& w = window_;
    if (!func_OrderCheck())
        return;
    w.btnCmdJoin->setEnabled(false);
    try {
        proc_OrderSave(kSaveMode);
    } catch (const std::exception&) {
        if (QFileInfo(DebugDir()).isDir()) {
            try {
                WriteLog(QStringLiteral("Accept_Error1"), g_LogFolder + QStringLiteral("Accept_Err.log"), 1);
            } catch (const LogWriteError&) {
            }
        }
    }
    w.btnCmdJoin->setEnabled(true);
}

bool OrderSaveRegion::func_OrderCheck() {
    TfrmJON01& w = window_;
    if (w.cboBranch->currentIndex() < 0 && w.cboBranch->count() > 0)
        w.cboBranch->setCurrentIndex(0);
    record_.HdCode = g_UserInfo.HdCode;
    if (g_UserInfo.storeUser() && w.cxRadioButton5->isChecked())
        return true;
    const QString tel = w.cxtCuTel->text();
    const QString callTel = w.cxtCallTelNum->text();
    if (tel.isEmpty() && (callTel.isEmpty() || callTel == kNoCallerInfo)) {
        ShowMessageBox(kNoCustomerTel, kBoxInfo);
        w.cxtCuTel->setFocus();
        return false;
    }
    if (tel.size() >= 2 && !CallNumericCheck(g_UtilLibPath, kTelNotNumeric, tel)) {
        w.cxtCuTel->setFocus();
        return false;
    }
    return true;
}

QStringList OrderSaveRegion::loadedRow() const { return window_.orderSlot.loadedRow(); }

QList<SaveGoodsRow> OrderSaveRegion::goodsRows() const {
    const QTableWidget* grid = window_.cxGrid2;
    QList<SaveGoodsRow> rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows.append({cell(grid, row, kGoodsName), cell(grid, row, kGoodsUnitPrice), cell(grid, row, kGoodsQuantity),
                     cell(grid, row, kGoodsSale), cell(grid, row, kGoodsStore), cell(grid, row, kGoodsCode),
                     cell(grid, row, kGoodsStoreCode), cell(grid, row, kGoodsBranch)});
    return rows;
}

void OrderSaveRegion::appendPriceRestRow(qint64 rest) {
    QTableWidget* grid = window_.cxGrid2;
    const int row = grid->rowCount();
    grid->insertRow(row);
    const QVariant cells[kGoodsGridColumns] = {
        double(row + 1), kPriceRestName, kPriceRestKind, QString(),  double(rest), 1.0,       double(rest),
        QString(),       QString(),      QString(),      QString(),  QString(),    QStringLiteral("1"), QString(),
        QString(),       QString(),      QString(),      QString()};
    for (int column = 0; column < kGoodsGridColumns; ++column)
        setCell(grid, row, column, cells[column]);
}

std::optional<SaveReplyPage> OrderSaveRegion::send(const ProcCall& call) {
    ProcCall raw = call;
    const ProcResult result = RunProc(raw.rawPages());
    if (!result.sent) {
        // The link refused the request (another one in flight, requests switched off).
        ShowMessageBox(kReceiveError, kBoxError);
        return SaveReplyPage{};
    }
    SaveReplyPage page = readSaveReplyPage(result.pageTexts.value(0));
    if (!page.xml) {
        // Whether the server stored anything is unknown: the window stays as it is, usable,
        // so the user can look at the board before saving again.
        ShowMessageBox(kMalformedReply, kBoxInfo);
        window_.proc_BusyState(false, true);
        return std::nullopt;
    }
    if (page.code != QLatin1String("1"))
        ShowMessageBox(page.code, kBoxError);
    return page;
}

void OrderSaveRegion::proc_OrderSave(const QString& mode) {
    TfrmJON01& w = window_;
    const bool storeUser = g_UserInfo.storeUser();
    const bool update = mode == kUpdateMode;
    const QStringList s1 = loadedRow();

    const qint64 rest = goodsPriceRest(amountOf(w.curRate), goodsRows());
    if (rest < 0) {
        ShowMessageBox(kGoodsAbovePrice, kBoxInfo);
        return;
    }
    if (rest > 0)
        appendPriceRestRow(rest);
    w.proc_StoreColumnsFill();
    QList<SaveGoodsRow> rows = goodsRows();
    QList<StoreGroup> groups = storeGroups(rows);
    const bool hasStoreGoods = !groups.isEmpty();

    const bool radios[5] = {w.cxRadioButton1->isChecked(), w.cxRadioButton2->isChecked(),
                            w.cxRadioButton3->isChecked(), w.cxRadioButton4->isChecked(),
                            w.cxRadioButton5->isChecked()};
    const QString kind = saveServiceKind(storeUser, radios);
    if (kind.isEmpty())
        return;
    if (kind == kOrderAgency && groups.isEmpty()) {
        ShowMessageBox(kNoStoreGoods, kBoxInfo);
        return;
    }
    const QString branchCode = record_.branchCodeAt(w.cboBranch->currentIndex());
    if (groups.isEmpty()) {
        StoreGroup single;
        single.branchCode = branchCode;
        single.goodsAmount = amountOf(w.curRate);
        single.key = branchCode;
        if (kind == kDeliveryAgency) {
            single.storeCode = w.cboStoreCode->currentText();
            single.storeName = w.cboStore->currentText();
            single.key = branchCode + single.storeCode;
            // The first goods row as sent carries the same key, so its goods line finds the
            // group. Only the values sent change: the grid a copy keeps must group the same way
            // at its next save.
            if (!rows.isEmpty()) {
                rows.first().storeCode = branchCode;
                rows.first().branch = single.storeCode;
            }
        }
        groups.append(single);
    }
    const int orders = kind == kOrderAgency ? int(groups.size()) : 1;

    OrderSendRecord base;
    base.serviceKind = kind;
    base.reserved = w.chkResv->isChecked();
    base.resvDate = w.dtpResvDate->date();
    base.resvTime = w.dtpResvTime->time();
    base.resvMinutes = w.cboResrvMin->currentText();
    if (base.reserved) {
        const QStringList refusals =
            reservationRefusals(reservationTime(base), reservationShowTime(base), Clock::now());
        for (const QString& refusal : refusals)
            ShowMessageBox(refusal, kBoxInfo);
        if (!refusals.isEmpty())
            return;
    }
    const std::optional<TBR_NO_LIST> branch = branchRow(branchCode);
    if (!branch && !update)
        return;

    const QString dialledBefore = record_.DialledNo;
    base.status = statusOfMode(mode, base.reserved);
    base.userId = g_UserInfo.UserId;
    base.memo = w.meoBigo->toPlainText();
    base.payFirst = w.RadioPayFirst->isChecked();
    base.credit = QString::number(amountOf(w.EditCredit));
    base.orderCount = w.cboMultiRecv->currentText();
    base.workPayCash = w.radWorkPayCash->isChecked();
    if (TfrmJON011* popup = w.customerPopup) {
        base.custName = popup->edtCuName->text();
        base.companyCustomer = popup->rdoCuGb2->isChecked();
        base.gradeIndex = popup->cboCuLevel->currentIndex();
        base.riderMemo = popup->meoCuWorMemo->toPlainText();
        base.customerMemo = popup->meoCuCCMemo->toPlainText();
        base.smsRefused = popup->chkCuSmsNo->isChecked();
        base.male = popup->cxchM->isChecked();
        base.ageIndex = popup->cxcbAge->currentIndex();
    }

    const int loadedStatus = s1.at(loaded::kStatus).toInt();
    const bool keepLoadedFees = storeUser && update && (loadedStatus == 3 || loadedStatus == 13);
    if (keepLoadedFees)
        w.edtDeliveryTotal->setValue(double(wholeOrZero(s1.at(loaded::kDeliveryFee))));
    PaymentLeft left{amountOf(w.cxCash), amountOf(w.cxPoint), amountOf(w.cxCard)};
    qint64 remainingFee = amountOf(w.cxService);
    QString roadFactor;
    QString startDetail;
    QString link = QStringLiteral("0");
    int sequence = groups.size() > 1 ? 1 : 0;
    QStringList orderNos(groups.size());
    bool updateAnswered = false;
    const bool secondAddress = !w.pnlAddr2->isHidden();

    for (int i = 0; i < orders; ++i) {
        const StoreGroup& group = groups.at(i);
        OrderSendRecord r = base;
        r.link = link;
        r.multiStoreSeq = sequence;
        r.custNo = record_.CustNo;
        r.goodsAmount = QString::number(group.goodsAmount);
        r.deliveryTotal = i == 0 ? QString::number(amountOf(w.edtDeliveryTotal)) : QStringLiteral("0");
        qint64 serviceFee = i == 0 ? amountOf(w.cxService) : 0;

        std::optional<TST_NO_LIST> store;
        if (kind == kOrderAgency) {
            store = storeRow(g_StoreCodesC, g_StoreListC, group.storeCode);
            r.autoCancel = store ? store->text(StoreSchema::Col29) : QStringLiteral("0");
            r.cook = store ? store->text(StoreSchema::Col30) : QStringLiteral("0");
            r.storeField = store ? store->text(StoreSchema::Col7) : QString();
            r.startMemo = store ? store->StAddr() : QString();
            if (store && group.goodsAmount < wholeOrZero(store->DeliveryAmount()))
                serviceFee = serviceFeeShare(remainingFee, wholeOrZero(store->text(StoreSchema::Col40)),
                                             i == orders - 1);
        } else if (kind == kDeliveryAgency) {
            store = storeRow(g_StoreCodesB, g_StoreListB, group.storeCode);
            r.autoCancel = w.cboDeliveryAutoCancleTm->currentText();
            r.cook = w.cboCookTm->currentText();
            if (const auto change = cookAfterExtraDelay(r.cook, record_.DelayMinutes, storeUser)) {
                if (w.cboCookTm->findText(change->minutes) < 0)
                    w.cboCookTm->addItem(change->minutes);
                w.cboCookTm->setCurrentText(change->minutes);
                ShowMessageBox(change->notice, kBoxInfo);
                r.cook = change->minutes;
            }
        } else {
            r.autoCancel = r.cook = QStringLiteral("0");
        }
        r.serviceFee = QString::number(serviceFee);

        const PaymentParts parts = spendPayment(
            group.goodsAmount + wholeOrZero(r.deliveryTotal) + serviceFee, left);
        r.cash = parts.cash;
        r.mileage = parts.mileage;
        r.card = parts.card;
        if (!s1.at(loaded::kKind).isEmpty() &&
            cardAmountChanged(s1.at(loaded::kCardApproval), s1.at(loaded::kCard), parts.card)) {
            ShowMessageBox(kCardAmountFrozen, kBoxError);
            return;
        }

        if (kind != kQuickService) {
            w.cxtEndXval2->clear();
            w.cxtEndYval2->clear();
            startDetail.clear();
        }
        if (store) {
            // The store is where the order starts; its point must not start a fee request.
            const QSignalBlocker blockX(w.cxtEndXval), blockY(w.cxtEndYval), blockX2(w.cxtEndXval2),
                blockY2(w.cxtEndYval2);
            roadFactor = store->RoadFactor();
            QString front;
            for (int part = 0; part < 3; ++part)
                front += store->AddressPart(part) + kFieldSep;
            QStringList real;
            for (int part = 3; part < 8; ++part)
                real.append(store->AddressPart(part));
            w.lbStartAreaFront->setText(front);
            w.lbStartAreaReal->setText(real.join(kFieldSep));
            if (secondAddress) {
                w.cxtEndXval->setText(store->MapX());
                w.cxtEndYval->setText(store->MapY());
            } else {
                w.cxtEndXval2->setText(store->MapX());
                w.cxtEndYval2->setText(store->MapY());
                startDetail = store->AddressPart(8);
            }
        }

        if (kind == kOrderAgency && update) {
            record_.HdCode = s1.at(loaded::kHdCode);
            record_.HdName = s1.at(loaded::kHdName);
            record_.BrCode = s1.at(loaded::kBrCode);
            record_.BrName = s1.at(loaded::kBrName);
        } else if (branch) {
            record_.HdCode = branch->HdCode();
            record_.HdName = branch->HdName();
            record_.BrCode = branch->BrCode();
            record_.BrName = branch->BrName();
        }
        r.hdCode = record_.HdCode;
        r.hdName = record_.HdName;
        r.brCode = record_.BrCode;
        r.brName = record_.BrName;
        r.callCenterCode = branch ? branch->CallCenterCode() : QString();
        if (kind == kDeliveryAgency) {
            r.storeCode = group.storeCode;
            r.storeName = store ? store->StName() : QString();
        }
        if (kind == kOrderAgency) {
            if (const std::optional<TBR_NO_LIST> groupBranch = branchRow(group.branchCode))
                r.group = {groupBranch->HdCode(), groupBranch->HdName(), groupBranch->BrCode(), groupBranch->BrName(),
                           QString(), QString()};
            r.group.stCode = group.storeCode;
            r.group.stName = group.storeName;
        }

        const TelephoneValues tels = telephoneValues(
            {kind, storeUser, update, w.cxtCuTel->text(), w.cxtCallTelNum->text(), w.cxtCuTel2->text(),
             w.lookedUpTelNo(), s1.at(loaded::kRepTel), record_.BrCode, group.storeCode},
            record_.DialledNo);
        record_.DialledNo = tels.dialledNo;
        r.customerTel = tels.customerTel;
        r.secondTel = tels.secondTel;
        r.storeNumber = tels.storeNumber;
        r.dialledNo = record_.DialledNo;

        const QString van = branch ? branch->VanCode() : QString();
        if (kind == kQuickService && (van.isEmpty() || van == QLatin1String("99")) && parts.card > 0) {
            ShowMessageBox(kNoVan, kBoxError);
            return;
        }
        if (record_.DialledNo.isEmpty()) {
            ShowMessageBox(kind == kDeliveryAgency ? kNoStoreNumber : kNoBranchNumber, kBoxError);
            return;
        }

        r.start = OrderAddress::fromLabels(w.lbStartAreaFront->text(), w.lbStartAreaReal->text(),
                                           secondAddress ? w.cxtEndXval->text() : w.cxtEndXval2->text(),
                                           secondAddress ? w.cxtEndYval->text() : w.cxtEndYval2->text());
        r.dest = OrderAddress::fromLabels(w.lbEndAreaFront->text(), w.lbEndAreaReal->text(),
                                          secondAddress ? w.cxtEndXval2->text() : w.cxtEndXval->text(),
                                          secondAddress ? w.cxtEndYval2->text() : w.cxtEndYval->text());
        r.distanceKm = GetRoadDistanceKm(w.cxtEndXval->text().trimmed().left(9), w.cxtEndYval->text().trimmed().left(8),
                                         w.cxtEndXval2->text().trimmed().left(9),
                                         w.cxtEndYval2->text().trimmed().left(8), roadFactor);
        if (secondAddress) {
            r.startDetail = w.cxedEtc->text();
            r.destDetail = w.cxedEtc2->text();
        } else {
            r.startDetail = startDetail;
            r.destDetail = w.cxedEtc->text();
        }

        r.hasStoreGoods = hasStoreGoods;
        r.firstGoodsName = group.firstName;
        r.furtherGoods = group.furtherRows;
        if (kind != kOrderAgency)
            r.startMemo = w.cxMemoStartAddr->toPlainText().trimmed();
        if (kind == kDeliveryAgency) {
            r.feeRed = w.cxDelivery->styleSheet().contains(QLatin1String("red"));
            r.goodsSurcharge = QString::number(amountOf(w.edtDeliveryAddGoods));
        }

        if (mode == kRefuseSmsMode)
            continue; // refusing SMS stores nothing
        if (update && s1.at(loaded::kKind).isEmpty())
            return;
        const ProcCall call = update ? updateOrderCall(r, s1, storeUser) : newOrderCall(r);
        if (!update && sequence > 0)
            ++sequence;
        const std::optional<SaveReplyPage> page = send(call);
        if (!page)
            return;
        if (!page->numbered())
            continue;
        updateAnswered = true;
        if (const std::optional<SaveReply> reply = readSaveReply(page->rows)) {
            orderNos[i] = reply->orderNo;
            link = reply->link;
        }
    }

    const bool stored = mode == kRefuseSmsMode || (update ? updateAnswered : !orderNos.join(QString()).isEmpty());
    if (!stored) {
        // Nothing reached the server: everything typed stays, and the order can be saved again.
        record_.DialledNo = dialledBefore;
        w.proc_BusyState(false, true);
        return;
    }
    record_.DialledNo.clear();
    if (mode != kRefuseSmsMode) {
        bool ended = false;
        sendGoods(groups, rows, orderNos, kind, update ? s1.at(loaded::kOrderNo) : QString(), ended);
        if (ended)
            return;
    }
    finishSave();
}

void OrderSaveRegion::sendGoods(const QList<StoreGroup>& groups, const QList<SaveGoodsRow>& rows,
                                const QStringList& orderNos, const QString& serviceKind,
                                const QString& editedOrderNo, bool& ended) {
    const bool update = !editedOrderNo.isEmpty();
    // The server takes a save's goods whole or not at all: once one of its calls failed the
    // order is not saved as the window shows it, so the window stays for another try.
    const auto failed = [&](const ProcCall& call) {
        const std::optional<SaveReplyPage> page = send(call);
        if (page && page->code == QLatin1String("1"))
            return false;
        window_.proc_BusyState(false, true);
        ended = true;
        return true;
    };
    if (update && !rows.isEmpty() && failed(goodsClearCall(editedOrderNo)))
        return;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString orderNo = update ? editedOrderNo : orderNos.value(g);
        if (orderNo.isEmpty())
            continue;
        for (const SaveGoodsRow& row : rows) {
            if (row.key() != groups.at(g).key)
                continue;
            const ProcCall call = goodsLineCall(orderNo, groups.at(g).storeCode, goodsItemOf(row, serviceKind),
                                                {row.unitPrice, row.quantity, row.name},
                                                serviceKind == kOrderAgency);
            if (failed(call))
                return;
        }
    }
}

void OrderSaveRegion::finishSave() {
    TfrmJON01& w = window_;
    record_.CloseAction = QStringLiteral("CLOSE");
    setTag(w.tmFormClose, kCloseArmed);
    w.proc_BusyState(false, true);
    if (w.copyMark() != kJoinCopyMark)
        w.tmFormClose->start();
    else if (OrderBoardHost* board = host<OrderBoardHost>())
        board->refreshBoard();
    // The close timer fires in these waits. Clicks and keys wait until the save is over, so no
    // second save starts inside this one.
    for (int wait = 0; wait < kFinalWaits; ++wait) {
        QThread::msleep(kFinalWaitMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window_.orderSlot.clearLoadedOrder();
}
