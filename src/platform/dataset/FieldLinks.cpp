#include "FieldLinks.h"

#include "platform/dataset/ClientDataSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

namespace {

const QString crLf = QStringLiteral("\r\n");

bool isIntegerField(const Field &field)
{
    const FieldType type = field.DataType();
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool isSizedText(const Field &field)
{
    const FieldType type = field.DataType();
    return (type == FieldType::String || type == FieldType::FixedChar) && field.Size() > 0;
}

// The text cut to size characters without splitting a line end.
QString cutTo(const QString &text, int size)
{
    QString cut = text.left(size);
    if (cut.endsWith(u'\r'))
        cut.chop(1);
    return cut;
}

} // namespace

FieldLinks::FieldLinks(ClientDataSet &dataSet, QObject *parent)
    : QObject(parent)
    , m_dataSet(dataSet)
{ }

void FieldLinks::link(QLineEdit *edit, const QString &fieldName)
{
    m_links.push_back({edit, fieldName});
    connect(edit, &QLineEdit::textEdited, this,
            [this, fieldName](const QString &text) { store(fieldName, text); });
}

void FieldLinks::link(QPlainTextEdit *memo, const QString &fieldName)
{
    m_links.push_back({memo, fieldName});
    connect(memo, &QPlainTextEdit::textChanged, this,
            [this, memo, fieldName] { storeMemo(memo, fieldName); });
}

void FieldLinks::link(QComboBox *combo, const QString &fieldName)
{
    m_links.push_back({combo, fieldName});
    connect(combo, &QComboBox::activated, this,
            [this, combo, fieldName](int index) { store(fieldName, combo->itemText(index)); });
}

void FieldLinks::showRecord()
{
    for (const Link &link : m_links)
        show(link);
}

void FieldLinks::showField(const QString &fieldName)
{
    for (const Link &link : m_links) {
        if (link.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            show(link);
    }
}

void FieldLinks::store(const QString &fieldName, const QString &text)
{
    if (m_showing)
        return;
    if (m_dataSet.DataSetState() == ClientDataSet::State::Browse)
        m_dataSet.Edit();
    Field &field = m_dataSet.FieldByName(fieldName);
    if (text.isEmpty())
        field.Clear();
    else
        field.SetAsString(text);
    showLookupsKeyedBy(fieldName);
}

void FieldLinks::storeMemo(QPlainTextEdit *memo, const QString &fieldName)
{
    if (m_showing)
        return;
    QString text = memo->toPlainText().replace(u'\n', crLf);
    const int size = fieldSize(fieldName);
    if (size > 0 && text.size() > size) {
        text = cutTo(text, size);
        const QScopedValueRollback showing(m_showing, true);
        memo->setPlainText(QString(text).replace(crLf, QStringLiteral("\n")));
        memo->moveCursor(QTextCursor::End);
    }
    store(fieldName, text);
}

void FieldLinks::show(const Link &link)
{
    const QScopedValueRollback showing(m_showing, true);
    const QString text = fieldText(link.fieldName);
    if (auto *edit = qobject_cast<QLineEdit *>(link.widget)) {
        limitInput(edit, link.fieldName);
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(link.widget)) {
        memo->setPlainText(QString(text).replace(crLf, QStringLiteral("\n")));
    } else if (auto *combo = qobject_cast<QComboBox *>(link.widget)) {
        combo->setCurrentIndex(combo->findText(text));
    }
}

void FieldLinks::showLookupsKeyedBy(const QString &fieldName)
{
    for (const Link &link : m_links) {
        const Field *field = m_dataSet.FindField(link.fieldName);
        if (!field || field->Kind() != FieldKind::Lookup)
            continue;
        const QStringList keys = field->Definition().keyFields.split(u';');
        if (keys.contains(fieldName, Qt::CaseInsensitive))
            show(link);
    }
}

void FieldLinks::limitInput(QLineEdit *edit, const QString &fieldName) const
{
    const Field *field = m_dataSet.Active() ? m_dataSet.FindField(fieldName) : nullptr;
    if (!field || edit->isReadOnly())
        return;
    if (isSizedText(*field))
        edit->setMaxLength(field->Size());
    if (isIntegerField(*field) && !edit->validator()) {
        static const QRegularExpression digits(QStringLiteral("\\d{0,9}"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
}

QString FieldLinks::fieldText(const QString &fieldName) const
{
    if (!m_dataSet.Active())
        return QString();
    const bool editing = m_dataSet.DataSetState() == ClientDataSet::State::Edit
                         || m_dataSet.DataSetState() == ClientDataSet::State::Insert;
    if (!editing && m_dataSet.RecNo() == 0)
        return QString();
    const Field *field = m_dataSet.FindField(fieldName);
    return field ? field->AsString() : QString();
}

int FieldLinks::fieldSize(const QString &fieldName) const
{
    const Field *field = m_dataSet.Active() ? m_dataSet.FindField(fieldName) : nullptr;
    return field && isSizedText(*field) ? field->Size() : 0;
}
