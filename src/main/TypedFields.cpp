#include "main/TypedFields.h"

#include <QLineEdit>

void TypedFields::refuseDrops(QWidget *window)
{
    // Editable combo boxes and the calendar's year field type into line edits too.
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        field->setAcceptDrops(false);
}
