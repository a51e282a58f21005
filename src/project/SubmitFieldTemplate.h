#pragma once

#include "project/clsSubmitField.h"

#include <QList>

class AppEnvironment;

// The template every project's fields are built from.
inline const QString kSubmitFieldTemplateFile = QStringLiteral("\\data\\submitfields.ini");

// Reads the template (plain or coded, checksum tested when coded): one section
// per category, "id;name" lines up to "-sectionend-", the first definition of
// an id wins. A missing or damaged template gives no fields.
QList<clsSubmitField> loadSubmitFieldTemplate(const AppEnvironment &environment,
                                              const QString &fileName = kSubmitFieldTemplateFile);
