#include "googletest.h"

#include "TestFiles.h"

#include <QDirIterator>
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

// The calls that show a message: those the message header declares, and the program's free
// functions that make one of them.
QRegularExpression messageCalls(const QList<SourceFunction> &functions)
{
    const QString header = QString::fromUtf8(
            fileBytes(sourceFolder + QStringLiteral("/platform/ui/Messages.h")));
    const qsizetype start = header.indexOf(QStringLiteral("namespace Messages {"));
    const QString declarations = header.mid(start, header.indexOf(u'}', start) - start);
    QStringList shown;
    const QRegularExpression declared(QStringLiteral(R"(^(?!//)\S.*?\b(\w+)\()"),
                                      QRegularExpression::MultilineOption);
    for (auto match = declared.globalMatch(declarations); match.hasNext();)
        shown << QStringLiteral("Messages::") + match.next().captured(1);
    EXPECT_GE(shown.size(), 4) << "the message header changed its shape";
    const QRegularExpression direct(QStringLiteral(R"((%1)\()").arg(shown.join(u'|')));
    const QRegularExpression freeFunction(QStringLiteral(R"(^[\w:<>*& ]*?\b(\w+)\()"));
    QStringList calls = shown;
    for (const SourceFunction &function : functions) {
        const QRegularExpressionMatch named = freeFunction.match(function.head);
        if (function.file == u"platform/ui/Messages.cpp" || !named.hasMatch()
            || function.head.left(named.capturedStart(1)).contains(QStringLiteral("::")))
            continue;
        if (direct.match(function.body).hasMatch())
            calls << QStringLiteral(R"((?<![\w:.>])%1)").arg(named.captured(1));
    }
    return QRegularExpression(QStringLiteral(R"((%1)\()").arg(calls.join(u'|')));
}

// A message that names a field gives the field the keys through FieldChecks only: no function of
// the program but those of FieldChecks both shows a message and moves the focus, where the
// message and the field could go apart.
TEST(FieldMessagePathTest, NoFunctionShowsAMessageAndMovesTheFocusItself)
{
    const QList<SourceFunction> functions = programFunctions();
    ASSERT_GT(functions.size(), 1000) << sourceFolder.toStdString();
    const QRegularExpression shows = messageCalls(functions);
    const QRegularExpression movesTheFocus(QStringLiteral(R"(\b(setFocus|showPopup)\()"));
    QStringList bypasses;
    int showing = 0;
    for (const SourceFunction &function : functions) {
        if (!shows.match(function.body).hasMatch())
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
