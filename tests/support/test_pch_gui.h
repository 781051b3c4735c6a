// The headers nearly every window test includes, precompiled once per test folder
// (tests/CMakeLists.txt).
#pragma once
#include "tests/support/test_pch_core.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
