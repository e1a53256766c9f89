#include "googletest.h"

#include "TestFiles.h"

#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString sourceFolder = QStringLiteral(ZOBRIA_SOURCE_DIR);

// A function of the program as its source file holds it: the line that names it and its body.
struct SourceFunction
{
    QString file;
    QString head;
    QString body;
};

// The head is the last line of a chunk that starts at the margin and opens a parenthesis; a
// chunk ends where a function's closing brace stands alone at the margin.
QList<SourceFunction> functionsOf(const QString &file, const QString &text)
{
    QList<SourceFunction> functions;
    for (const QString &chunk : text.split(QStringLiteral("\n}\n"))) {
        QString head;
        for (const QString &line : chunk.split(u'\n')) {
            if (!line.isEmpty() && !line.front().isSpace() && line.contains(u'(')
                && !line.startsWith(u'/') && !line.startsWith(u'#'))
                head = line;
        }
        functions.append({file, head, chunk});
    }
    return functions;
}

QList<SourceFunction> programFunctions()
{
    QList<SourceFunction> functions;
    QDirIterator files(sourceFolder, {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        functions += functionsOf(QDir(sourceFolder).relativeFilePath(path),
                                 QString::fromUtf8(fileBytes(path)));
    }
    return functions;
}

// The calls that show a message, by the file they are made in: those the message header
// declares, and the program's free functions that make one of them, in every file where the
// header of the same name declares the function, else in their own file.
class MessageCalls
{
public:
    explicit MessageCalls(const QList<SourceFunction> &functions)
    {
        m_everywhere = declaredCalls();
        const QRegularExpression direct(QStringLiteral(R"((%1)\()").arg(m_everywhere.join(u'|')));
        const QRegularExpression freeFunction(QStringLiteral(R"(^[\w:<>*& ]*?\b(\w+)\()"));
        for (const SourceFunction &function : functions) {
            const QRegularExpressionMatch named = freeFunction.match(function.head);
            if (function.file == u"platform/ui/Messages.cpp" || !named.hasMatch()
                || function.head.left(named.capturedStart(1)).contains(QStringLiteral("::"))
                || !direct.match(function.body).hasMatch())
                continue;
            const QString call = QStringLiteral(R"((?<![\w:.>])%1)").arg(named.captured(1));
            if (declaredInHeader(function.file, named.captured(1)))
                m_everywhere << call;
            else
                m_inFile[function.file] << call;
        }
    }

    int declaredCount() const { return m_declared; }

    bool shows(const SourceFunction &function)
    {
        auto found = m_expressions.find(function.file);
        if (found == m_expressions.end()) {
            const QStringList calls = m_everywhere + m_inFile.value(function.file);
            found = m_expressions.insert(
                    function.file,
                    QRegularExpression(QStringLiteral(R"((%1)\()").arg(calls.join(u'|'))));
        }
        return found->match(function.body).hasMatch();
    }

private:
    QStringList declaredCalls()
    {
        const QString header = QString::fromUtf8(
                fileBytes(sourceFolder + QStringLiteral("/platform/ui/Messages.h")));
        const qsizetype start = header.indexOf(QStringLiteral("namespace Messages {"));
        const QString declarations = header.mid(start, header.indexOf(u'}', start) - start);
        const QRegularExpression declared(QStringLiteral(R"(^(?!//)\S.*?\b(\w+)\()"),
                                          QRegularExpression::MultilineOption);
        QStringList calls;
        for (auto match = declared.globalMatch(declarations); match.hasNext();)
            calls << QStringLiteral("Messages::") + match.next().captured(1);
        m_declared = int(calls.size());
        return calls;
    }

    static bool declaredInHeader(const QString &file, const QString &name)
    {
        const QString header = sourceFolder + u'/' + file.chopped(4) + QStringLiteral(".h");
        return QString::fromUtf8(fileBytes(header)).contains(name + u'(');
    }

    int m_declared = 0;
    QStringList m_everywhere;
    QHash<QString, QStringList> m_inFile;
    QHash<QString, QRegularExpression> m_expressions;
};

// A message that names a field gives the field the keys through FieldChecks only: no function of
// the program but those of FieldChecks both shows a message and moves the focus, where the
// message and the field could go apart.
TEST(FieldMessagePathTest, NoFunctionShowsAMessageAndMovesTheFocusItself)
{
    const QList<SourceFunction> functions = programFunctions();
    ASSERT_GT(functions.size(), 1000) << sourceFolder.toStdString();
    MessageCalls messageCalls(functions);
    ASSERT_GE(messageCalls.declaredCount(), 4) << "the message header changed its shape";
    const QRegularExpression movesTheFocus(QStringLiteral(R"(\b(setFocus|showPopup)\()"));
    QStringList bypasses;
    int showing = 0;
    for (const SourceFunction &function : functions) {
        if (!messageCalls.shows(function))
            continue;
        ++showing;
        if (function.file != u"platform/ui/FieldChecks.cpp"
            && movesTheFocus.match(function.body).hasMatch())
            bypasses << function.file + QStringLiteral(": ") + function.head;
    }
    // The rule is looked for where messages are shown: the screens show them in many places.
    EXPECT_GT(showing, 50);
    EXPECT_TRUE(bypasses.isEmpty()) << bypasses.join(u'\n').toStdString();
}

} // namespace
