/*
 * Checks the text RunStopAccount builds when a PAD run stops with its files partly done.
 * twoWrittenOneDiscarded gives the progress of a run that wrote two files, was writing a third and
 * had more left. failed wraps an error with that account, and handedOn rethrows the result to read
 * its text and to check that its kind survived. The parametrized test covers four error kinds. Two
 * plain tests cover an error before any file and an output folder removed during the run.
 */
#include "TestEnvironment.h"
#include "googletest.h"

#include "export/RunStopAccount.h"

#include "platform/dataset/DataSetError.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/InOutError.h"

#include <QDir>

#include <functional>

namespace {

const QString run = QStringLiteral("Geração dos arquivos do PAD");

// The folder comes from the caller, so each test decides whether it still exists when the account
// is written.
RunStopAccount::Progress twoWrittenOneDiscarded(const QString &folder)
{
    RunStopAccount::Progress progress;
    progress.written = {QStringLiteral("EMPENHO.txt"), QStringLiteral("LIQUIDAC.txt")};
    progress.inProgress = QStringLiteral("PAGAMENT.txt");
    progress.filesLeft = true;
    progress.outputFolder = folder;
    return progress;
}

// The text of the error the account hands on, and whether it kept the kind and the codes.
struct Handed
{
    QString text;
    bool keptKind = false;
};

// Handlers are tried in order, so std::exception stays last and cannot take one of the three kinds
// derived from it. A DatabaseError counts as kept only if its codes are exactly the single
// NoPermissionCode the AMissingRight case gives it. The other kinds count as kept simply by
// reaching their own handler.
Handed handedOn(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &failure) {
        return {failure.message(),
                failure.gdsCodes() == std::vector<qint64> {DatabaseError::NoPermissionCode}};
    } catch (const InOutError &failure) {
        return {failure.message(), true};
    } catch (const DataSetError &failure) {
        return {failure.message(), true};
    } catch (const std::exception &failure) {
        return {QString::fromUtf8(failure.what()), true};
    }
}

struct FailureCase
{
    const char *name;
    // A factory rather than a stored exception, so each run of the test gets an exception of its
    // own.
    std::function<std::exception_ptr()> error;
    // The error's own message, which must open the handed-on text.
    QString text;
};

class RunFailureAccountTest : public testing::TestWithParam<FailureCase>
{ };

// Whatever the error's kind, its own text comes first and the account after it, in the error's
// kind with its codes, so that the handler that shows it says both.
TEST_P(RunFailureAccountTest, FollowsTheErrorsOwnTextInTheErrorsKind)
{
    // A folder that exists, so the account names the written files as being on the disk rather
    // than as gone.
    const QString folder = TestEnvironment::newFolder();
    const Handed handed = handedOn(
            RunStopAccount::failed(GetParam().error(), run, twoWrittenOneDiscarded(folder)));

    EXPECT_TRUE(handed.keptKind);
    // Expected: the error's text, two carriage returns, then the account. The account counts and
    // names the two written files in order, says the one in progress was discarded and says the
    // folder's other files were left as they were.
    EXPECT_EQ(handed.text,
              GetParam().text
                      + QStringLiteral("\r\rGeração dos arquivos do PAD interrompida por esse "
                                       "erro: 2 arquivos gravados completos (EMPENHO.txt, "
                                       "LIQUIDAC.txt) nesta execução; o arquivo PAGAMENT.txt, em "
                                       "andamento, foi descartado; nenhum arquivo seguinte foi "
                                       "gerado; os demais arquivos da pasta ficaram como "
                                       "estavam."));
}

INSTANTIATE_TEST_SUITE_P(
        Kinds, RunFailureAccountTest,
        testing::Values(
                FailureCase {"AFullDisk",
                             [] {
                                 return std::make_exception_ptr(InOutError(
                                         QStringLiteral("Não foi possível gravar o arquivo "
                                                        "PAGAMENT.txt: não há espaço livre no "
                                                        "disco.")));
                             },
                             QStringLiteral("Não foi possível gravar o arquivo PAGAMENT.txt: não "
                                            "há espaço livre no disco.")},
                FailureCase {"AMissingRight",
                             [] {
                                 return std::make_exception_ptr(DatabaseError(
                                         QStringLiteral("no permission for SELECT access to "
                                                        "TABLE VCADORC"),
                                         -551, {DatabaseError::NoPermissionCode}));
                             },
                             QStringLiteral("no permission for SELECT access to TABLE VCADORC")},
                FailureCase {"ARefusedValue",
                             [] {
                                 return std::make_exception_ptr(
                                         DataSetError(QStringLiteral("Field value required")));
                             },
                             QStringLiteral("Field value required")},
                FailureCase {"AnyOther",
                             [] { return std::make_exception_ptr(std::runtime_error("falhou")); },
                             QStringLiteral("falhou")}),
        [](const testing::TestParamInfo<FailureCase> &info) {
            // The case's name becomes the last part of the test's name, as in
            // Kinds/RunFailureAccountTest.FollowsTheErrorsOwnTextInTheErrorsKind/AFullDisk.
            return std::string(info.param.name);
        });

// Before its first file the run left the disk as it was: the error is handed on as it came.
TEST(RunFailureAccount, AnErrorBeforeTheFilesIsHandedOnAsItIs)
{
    const std::exception_ptr error = std::make_exception_ptr(InOutError(QStringLiteral("x")));
    RunStopAccount::Progress progress;
    progress.filesLeft = true;

    // With nothing written and nothing in progress, failed returns the very same exception_ptr,
    // and the equality checks exactly that.
    EXPECT_EQ(RunStopAccount::failed(error, run, progress), error);
}

// A folder removed during the run took the files written into it: the account says it is gone
// rather than naming files as on the disk, and says nothing of older files kept.
TEST(RunFailureAccount, AFolderGoneIsSaidGoneWithTheFilesWrittenInIt)
{
    const QString folder = TestEnvironment::newFolder();
    // The folder is gone before stopped looks at it, as it would be if removed during the run.
    ASSERT_TRUE(QDir(folder).removeRecursively());

    // stopped returns the account alone, with no error text before it; %1 is the removed folder's
    // path, and the older files are not mentioned.
    EXPECT_EQ(RunStopAccount::stopped(run, QStringLiteral("por esse erro"),
                                      twoWrittenOneDiscarded(folder)),
              QStringLiteral("Geração dos arquivos do PAD interrompida por esse erro: a pasta %1 "
                             "deixou de existir durante a geração, e com ela 2 arquivos gravados "
                             "completos (EMPENHO.txt, LIQUIDAC.txt) nesta execução; o arquivo "
                             "PAGAMENT.txt, em andamento, foi descartado; nenhum arquivo seguinte "
                             "foi gerado.")
                      .arg(folder));
}

} // namespace
