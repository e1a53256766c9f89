#pragma once

#include <QValidator>

// Makes an edit turn what is typed into upper case (letters with accents included), as the
// edits whose text is kept in capitals do. Accepts any text.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
