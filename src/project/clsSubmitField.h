#pragma once

#include <QString>

// One submit field of a project: the site's data typed into web forms.
// id, Name and Category come from the template; Value, Visible and Tag are the
// project's own. A null Value means "no value" and reads as empty text.
struct clsSubmitField {
    QString id;
    QString Name;
    QString Category;
    QString Value;
    bool Visible = true;
    QString Tag;
};
