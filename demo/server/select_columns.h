#pragma once
// A query's result columns written beside the reply names they carry, so that a handler's
// SELECT list reads as the reply it answers.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// "expr AS name, expr AS name, ..." in the order given.
inline QString selectColumns(std::initializer_list<std::pair<const char*, const char*>> columns) {
    QStringList parts;
    for (const auto& [expr, name] : columns)
        parts.append(QString::fromUtf8(expr) + QStringLiteral(" AS ") + QString::fromUtf8(name));
    return parts.join(QStringLiteral(", "));
}
