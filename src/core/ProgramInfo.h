#pragma once

#include <QString>

// The program's version and home page, from the build: one place for both.

// "Version 1.0.103": major, minor and revision as decimals without leading zeros.
QString programVersionText(const QString &version = QStringLiteral(QUILLMARK_VERSION));

// The maker's home page.
QString programHomePage();

// Hands the home page to the desktop through the safe opener; returns at once.
bool OpenHomePage();
