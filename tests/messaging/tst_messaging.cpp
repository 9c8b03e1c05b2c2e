// Messaging: the SMS operators' documents, the gateway client against a
// local HTTP peer, the message rules, the settings files, the e-mail dialog
// against a local SMTP peer with its audit line, and the shared dialogs
// opened through the program's opener.

#include "bulksms.h"
#include "calllist.h"
#include "calllog.h"
#include "contacts.h"
#include "cp1254.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "dialer.h"
#include "displayformat.h"
#include "documentlog.h"
#include "emailhandover.h"
#include "frameparameters.h"
#include "generalreminders.h"
#include "gridcelleditor.h"
#include "httplistener.h"
#include "menuparameters.h"
#include "messages.h"
#include "messagingwindows.h"
#include "missingworks.h"
#include "moduleopener.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "printedtexts.h"
#include "query.h"
#include "reminderboard.h"
#include "reportoutputs.h"
#include "requests/messagingrequests.h"
#include "rowbuilders.h"
#include "settingsfiles.h"
#include "sheetimportwindow.h"
#include "smsgatewayclient.h"
#include "smsrequests.h"
#include "smtplistener.h"
#include "smtpmail.h"
#include "taskbook.h"
#include "taskrecords.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_altdepartman.h"
#include "tfrm_callarama.h"
#include "tfrm_calllist.h"
#include "tfrm_calllist_ara.h"
#include "tfrm_duyuraporlari.h"
#include "tfrm_duyuru.h"
#include "tfrm_eksikisler.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_faxposta.h"
#include "tfrm_genelhatirlatmalar.h"
#include "tfrm_gorevatama.h"
#include "tfrm_gorevformu.h"
#include "tfrm_maildurumu.h"
#include "tfrm_mailgonder.h"
#include "tfrm_menu.h"
#include "tfrm_mesajlar3.h"
#include "tfrm_mesajuyari.h"
#include "tfrm_sms1.h"
#include "tfrm_smsgonderme.h"
#include "tfrm_sozlesme_ara.h"
#include "tfrm_uyari.h"
#include "tfrmtapicall.h"
#include "transaction.h"
#include "usermessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace tst_messaging {

using namespace nor;
using namespace nor::messaging;
using nor::test::TestDatabase;

}  // namespace tst_messaging

// QTest::addColumn and QFETCH carry a row's values in a QVariant, so the filter type of
// missingWorks_quickReportFiltersEveryBoxBound has to be known to Qt's type system. The macro
// specialises a global template and must stand outside any namespace, which is why tst_messaging
// is closed above and opened again below.
Q_DECLARE_METATYPE(nor::messaging::MissingWorks::Filter)

namespace tst_messaging {

namespace {

// Fills in the login but leaves the client code and the signature empty. That is why the Mobildev
// documents built from it carry "ali-" as the user name: the code that would follow the hyphen is
// missing. Tests that need a code set it on a copy.
SmsAccount account(const QString& provider = SmsOperators::kMobildev)
{
    SmsAccount a;
    a.userName = QStringLiteral("ali");
    a.password = QStringLiteral("pw");
    a.provider = provider;
    return a;
}

/// Operators whose gateways are the local peer.
SmsOperators localOperators(const QString& server)
{
    // The two XML operators get complete addresses, while a relay gets the bare host: relaySend
    // expects the request line "POST /zzz_get.php", so the client itself adds the script's path to
    // relayHosts. Both relays share one peer because their names, not their hosts, tell them apart
    // in the tests.
    SmsOperators o;
    o.mobildevUrl = server + QStringLiteral("/com.mobilus");
    o.ekomesajUrl = server + QStringLiteral("/");
    o.relayNames[0] = QStringLiteral("Birinci Aracı");
    o.relayNames[1] = QStringLiteral("İkinci Aracı");
    o.relayHosts[0] = server;
    o.relayHosts[1] = server;
    return o;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // WriteOnly without Append replaces whatever the file held, so a second call with the same
    // path starts it afresh. QVERIFY in a helper returns from the helper alone: when the file
    // can't be opened the test is marked failed but the caller's next lines still run.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    // A missing file and an empty one both come back as an empty array. Tests that care about the
    // difference, such as the one expecting no log.txt after a refused login, ask QFile::exists
    // instead.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A program folder, a database and a login in it.
struct Desk {
    // The order of these members matters. The session below is initialised from t.db() and
    // folder.path(), so the folder and the database must be declared, and so built, before it; on
    // the way out they are destroyed after it.
    QTemporaryDir folder;
    TestDatabase t;
    // The login names the temporary folder as its program folder, so the settings files, log.txt
    // and the layouts a test writes there are the ones the windows of this session read. The
    // folder and its contents go when the Desk goes.
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"), folder.path())};
    // Takes the place of message boxes: what a window says is collected in shown, last() gives the
    // newest text, and answers holds replies for coming questions. Tests queue a single false and
    // then expect the next question to be answered with yes.
    RecordedMessages messages;

    void setIni(const QString& key, const QString& value)
    {
        // The QSettings object writes its changes out at the latest when it is destroyed at the
        // end of this call. A window that reads norelsa.ini in its constructor therefore has to be
        // built after setIni, as the tests that name a relay operator do.
        QSettings ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    // Logging is switched on by the mere presence of log.txt, so an empty file is enough. Without
    // this call the windows write no line and make no file, which
    // mailDialog_refusedLoginShowsTheErrorNeverSuccess checks.
    void enableLog() { writeFile(logPath(), {}); }
    [[nodiscard]] QString logPath() const { return QDir(folder.path()).filePath(QStringLiteral("log.txt")); }
    [[nodiscard]] QStringList logLines() const
    {
        // The log is stored in the Turkish code page with CRLF line ends. Splitting leaves an
        // empty piece after the last line end, and removing the empty pieces makes the list's size
        // the number of entries written.
        QStringList lines = cp1254::decode(readFile(logPath())).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
};

/// An HTTP peer on loopback that answers one request per reply, in order,
/// and records every request's body (the bulk runs post once per account).
class HttpPeer {
public:
    // Returns only when the thread below has reported its port, so server() gives a usable address
    // right after construction. The replies are moved into the member before the thread starts,
    // since the thread reads them.
    explicit HttpPeer(QList<QByteArray> replies) : m_replies(std::move(replies))
    {
        // The promise lives on this stack frame and the thread holds a reference to it. run() must
        // therefore set it on both of its paths, failure included, or the get() below would wait
        // without end and the constructor would not return.
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        m_thread = std::thread([this, &ready] { run(ready); });
        m_port = port.get();
    }
    // A std::thread that is still joinable when destroyed ends the whole program, so the
    // destructor joins it. A test that left early through a failed check gets here with the thread
    // running and may wait until its socket timeouts have passed.
    ~HttpPeer() { finish(); }
    // Gives the address without a trailing slash; callers append the path they need, for example
    // "/com.mobilus" for Mobildev.
    [[nodiscard]] QString server() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Must be called before bodies is read: the join is what makes the thread's writes visible to
    // the test's thread. The joinable() check lets a test call it and the destructor call it
    // again.
    void finish()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    // Filled by the peer's thread, one entry per request in the order the requests came in. There
    // is no lock around it, so the test's thread may look at it only after finish().
    QList<QByteArray> bodies;

private:
    void run(std::promise<quint16>& ready)
    {
        // The server and its sockets are created in the thread that uses them, as Qt's sockets
        // require. Only the blocking waitFor calls are used, so this thread needs no event loop.
        QTcpServer server;
        // Port 0 lets the system pick a free port, so runs side by side don't collide. If
        // listening fails, port 0 is reported: the constructor returns and the test then fails on
        // its request instead of hanging.
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        // This line releases the constructor. The server is already listening here, so a client
        // that connects at once is queued even though waitForNewConnection has not been reached
        // yet.
        ready.set_value(server.serverPort());
        for (const QByteArray& reply : m_replies) {
            // A reply whose request does not come within 30 seconds ends the loop, leaving bodies
            // shorter than the list of replies. Tests compare the size of bodies first and so
            // report a missing request plainly.
            if (!server.waitForNewConnection(30000)) return;
            QTcpSocket* socket = server.nextPendingConnection();
            // Collects bytes until the blank line that ends the headers. TCP keeps no message
            // bounds, so one read may bring half a header or the headers together with part of the
            // body.
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(30000)) request += socket->readAll();
            // Position of the blank line between the headers and the body; the length search below
            // looks only in front of it, so a body that happened to contain the words
            // "content-length:" could not mislead it.
            const qsizetype headerEnd = request.indexOf("\r\n\r\n");
            // Stays 0 when the request carries no Content-Length, and then nothing more is read
            // after the headers. The header's name is compared in lower case because HTTP names
            // ignore case; mid(15) skips the 15 characters of "content-length:", so
            // "Content-Length: 27\r" gives 27 once trimmed.
            qsizetype length = 0;
            for (const QByteArray& h : request.left(headerEnd).split('\n'))
                if (h.toLower().startsWith("content-length:")) length = h.mid(15).trimmed().toLongLong();
            // Skips the four bytes of the blank line and keeps what was read along with the
            // headers. Only the rest, up to the announced length, is waited for below.
            QByteArray body = request.mid(headerEnd + 4);
            while (body.size() < length && socket->waitForReadyRead(30000)) body += socket->readAll();
            bodies << body;
            // The reply announces its length and the closing of the connection. The client thus
            // knows where the body ends, an empty one included, and opens a new connection for its
            // next request, which matches one pass of this loop per reply.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
            // The write only fills the socket's buffer; without an event loop in this thread it is
            // this wait that pushes the bytes out before the connection is closed.
            socket->waitForBytesWritten(30000);
            socket->disconnectFromHost();
            // disconnectFromHost may already have finished, and waiting for a disconnect on an
            // unconnected socket is an error in Qt that prints a warning. The state is therefore
            // checked first.
            if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(5000);
            // The socket is a child of the server and would otherwise live until the server is
            // destroyed at the end of the run. Deleting it here frees it before the next request
            // is taken.
            delete socket;
        }
    }
    QList<QByteArray> m_replies;
    quint16 m_port = 0;
    std::thread m_thread;
};

/// A relay form's field as the peer received it.
QString formField(const QByteArray& body, const char* name)
{
    // The body is cut at '&' before anything is decoded, since an ampersand inside a value arrives
    // as %26. '+' becomes a blank before the percent signs are resolved, so an encoded plus sign
    // stays a plus. The '=' in the prefix stops "to" from matching a longer field name. A field
    // that is missing and one that is empty both give an empty string.
    for (const QByteArray& pair : body.split('&'))
        if (pair.startsWith(QByteArray(name) + '='))
            return cp1254::decode(QByteArray::fromPercentEncoding(pair.mid(qstrlen(name) + 1).replace('+', ' ')));
    return {};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared here, not in the order of their
// definitions below. A slot ending in _data is not run by itself: it fills the table of rows for
// the slot of the same name, which then runs once per row. The tests build their own Desk,
// database or folder, so none relies on what another left behind.
class TestMessaging : public QObject {
    Q_OBJECT
private slots:
    void messages_aFailedPollWaitsForItsBoxBeforeTheNext();
    // The operators' documents and replies.
    void smsDocuments_areBuiltAsTheOperatorsTakeThem_data();
    void smsDocuments_areBuiltAsTheOperatorsTakeThem();
    void relaySend_reportsSuccessOnlyOnTheOperatorsSuccessReply_data();
    void relaySend_reportsSuccessOnlyOnTheOperatorsSuccessReply();
    void xmlSend_postsTheDocumentAndReadsTheReply_data();
    void xmlSend_postsTheDocumentAndReadsTheReply();
    void sendWithoutOperatorOrAddress_contactsNobody();
    void relayReportPage_carriesTheCheckNumber();

    // Message rules and settings files.
    void bulkNumber_stripsNonDigitsAndATrunkPrefix_data();
    void bulkNumber_stripsNonDigitsAndATrunkPrefix();
    void smsSettingsFile_eachPresentLineReplacesItsValue();
    void smtpConnection_neverSendsThePasswordInPlainTextUnlessAllowed_data();
    void smtpConnection_neverSendsThePasswordInPlainTextUnlessAllowed();

    // The shared dialogs.
    void smsDialog_openedThroughTheOpenerCarriesTheCallersTextAndSignature();
    void smsDialog_counterTurnsRedFromTheLimit_data();
    void smsDialog_counterTurnsRedFromTheLimit();
    void smsDialog_sendsThroughTheRelayAndLogsTheOutcome_data();
    void smsDialog_sendsThroughTheRelayAndLogsTheOutcome();
    void mailDialog_deliversSubjectBodyAndAttachmentAndLogsIt();
    void mailDialog_refusedLoginShowsTheErrorNeverSuccess();
    void mailDialog_settingsFileFillsTheAccount();
    void mailDialog_fileChooserWritesSizesInTurkishAndGivesItsColumnsRoom();

    // The quick task.
    void quickTask_isStoredOnSaveOnlyWithAStaffMember();
    void quickTask_saveBeforeCreateWritesNothing();

    // The task form.
    void taskForm_saveRefusesAnIncompleteTask_data();
    void taskForm_saveRefusesAnIncompleteTask();
    void taskForm_changeRefusals_data();
    void taskForm_changeRefusals();
    void taskForm_lockedTaskRefusedByChangeWithoutFullRights();
    void taskForm_listShowsOwnTasksOnlyUnderKendiKaydiniGor();
    void taskForm_lockAllLeavesOtherCompaniesUntouched();
    void taskForm_copyOfALockedTaskKeepsItsLockWriterAndDates();
    void taskForm_reimportSkipsRowsAlreadyTaken();
    void taskForm_mailAndSmsGoToTheSharedDialogs();

    // Messages between users.
    void messages_sentMessagePopsUpAtTheRecipientAndIsMarkedReadByThePopUp();
    void messages_onlyTheRecipientMarksOrDeletesAMessage();
    void messages_oneWindowThatKeepsPollingWhenClosed();
    void messages_theListsOfNamesAreHeaded();
    void messages_listTheirTimesAsHoursAndMinutes();
    void taskForm_theDotsButtonsLeaveTheirBoxesTheRoom();
    void messages_windowFollowsAChangeOfUser();

    // The dialer.
    void modemDialer_dialsAndHangsUpByTheModemsAnswers_data();
    void modemDialer_dialsAndHangsUpByTheModemsAnswers();
    void dialer_refusesANumberThatCarriesACommand_data();
    void dialer_refusesANumberThatCarriesACommand();
    void telLinkDialer_handsTheNumberToTheDesktop();

    // The SMS program.
    void bulkMessage_carriesSalutationTextAndBalanceAsTheOperatorTakesIt_data();
    void bulkMessage_carriesSalutationTextAndBalanceAsTheOperatorTakesIt();
    void smsProgram_listsTheCompanysMobileAccountsByFilterAndReducesToTheSelection();
    void smsProgram_bulkRunCountsOnlyAcceptedMessagesAndSummarisesTheRest();
    void smsProgram_opensFromTheMenuWithTheStoredAccountAndSignature();
    void smsProgram_reportsAskOnlyAMobildevAccount();

    // The reminder board.
    void reminderBoard_rowShowsByItsDayCount_data();
    void reminderBoard_rowShowsByItsDayCount();
    void reminderBoard_indexWalksKeepEachQuestionsLimits_data();
    void reminderBoard_indexWalksKeepEachQuestionsLimits();
    void reminderBoard_nothingDueShowsNoRowAndEveryQueryRuns();
    void reminderBoard_badDayCountHidesOnlyItsRowsAndIsReported();
    void reminderBoard_newTaskRowOpensTheTaskFormThroughItsRights();
    void reminderBoard_detailsPrintTheDueRecordsAndTheMenuReachesTheBoard();
    void reminderBoard_dueOrderLinesPrintWithTheirOrdersStateInTl();
    void reminderBoard_theMenusTimerLeavesAnEmptyBoardClosed_data();
    void reminderBoard_theMenusTimerLeavesAnEmptyBoardClosed();

    // General reminders.
    void generalReminders_newOneStartsOngoingTakesTheAccountAndListsFirst();
    void generalReminders_copyAndDeleteCommitAndStayInTheCompany();

    // The e-mail form.
    void mailForm_checksThenSendsTheMailWithTheSettingsTab_data();
    void mailForm_checksThenSendsTheMailWithTheSettingsTab();

    // The document log.
    void documentLog_numbersAreHighestPlusOneAndPagesListTheirKind();
    void documentLog_pickerSearchesInCapitalsAndTheWindowMovesToTheEntry();
    void documentLog_twoUsersNumberingAtOnce_neverShareANumber();

    // Announcements.
    void announcements_departmentListChecksOnEverySaveAndLockAll();
    void announcements_refusalsNameTheMissingRight_data();
    void announcements_refusalsNameTheMissingRight();
    void announcements_reportFiltersTheCompanysRowsAndNeedsThePrintRight_data();
    void announcements_reportFiltersTheCompanysRowsAndNeedsThePrintRight();

    // The call list and the call log.
    void callList_newEntryIsCheckedThenSavedOnce_data();
    void callList_newEntryIsCheckedThenSavedOnce();
    void callList_ownEntriesAndTheChangeRight();
    void callList_filterComparesStoredTextsAndStaysInTheCompany();
    void callList_callLogOfAnEntryRecordsTheCallWithTheRunTogetherName();
    void callList_workOrderAndQuickTaskCarryTheEntry();
    void callList_accountCardAndImportFromTheWindow();
    void callList_bulkSmsAddressesEachEntryByPersonOrFirm_data();
    void callList_bulkSmsAddressesEachEntryByPersonOrFirm();
    void callList_bulkMailGoesOnlyToEntriesWithAnAddress();
    void callListPicker_containsOrBeginsWith_data();
    void callListPicker_containsOrBeginsWith();
    void callLog_lengthIsTheTrueDurationAlsoAcrossMidnight_data();
    void callLog_lengthIsTheTrueDurationAlsoAcrossMidnight();
    void callLog_fromTheMenuStartsEmptyAndStoresCustomerZero();
    void callGrids_aCellTypedInPlaceIsCheckedAndWrittenAtOnce_data();
    void callGrids_aCellTypedInPlaceIsCheckedAndWrittenAtOnce();
    void callLog_aCellTypedInPlaceInTheCallLogWindow();
    void typedDays_everyFormIsReadOrRefusedWithAMessage_data();
    void typedDays_everyFormIsReadOrRefusedWithAMessage();

    // The contacts of an account.
    void contacts_listTheAccountsOwnAndSaveKeepsEntryDateAndWriter();

    // Missing works of contracts
    void missingWorks_ofAContractNewJobTakesItsValuesAndCommandsStayInTheCompany();
    void missingWorks_quickReportFiltersEveryBoxBound_data();
    void missingWorks_quickReportFiltersEveryBoxBound();
    void contractPicker_searchesCapitalsAtTheStartOrAnywhere_data();
    void contractPicker_searchesCapitalsAtTheStartOrAnywhere();
};

void TestMessaging::smsDocuments_areBuiltAsTheOperatorsTakeThem_data()
{
    // The documents are compared byte for byte, so the order of the tags, the blanks between them
    // and the empty elements all count as part of what the operators are sent.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    // The account without a client code serves the Mobildev rows, the copy with code "K7" further
    // down serves the others. Together they show both shapes of the Mobildev user name, "ali-" and
    // "ali-K7".
    const SmsAccount a = account();
    QTest::newRow("Mobildev send, empty client code")
        << SmsRequests::mobildevSend(a, QStringLiteral("Test"), QStringLiteral("5321234567"))
        << QByteArray(
               "<MainmsgBody><UserName>ali-</UserName><PassWord>pw</PassWord><Action>0</Action>"
               "<Mesgbody>Test</Mesgbody><Numbers>5321234567</Numbers><Originator></Originator>"
               "<SDate></SDate></MainmsgBody>");
    // The same document as in the row before except for the text: "A&B<C" must become
    // "A&amp;B&lt;C", or the operator would read the rest of the message as markup.
    QTest::newRow("Mobildev send, markup in the text arrives escaped")
        << SmsRequests::mobildevSend(a, QStringLiteral("A&B<C"), QStringLiteral("5321234567"))
        << QByteArray(
               "<MainmsgBody><UserName>ali-</UserName><PassWord>pw</PassWord><Action>0</Action>"
               "<Mesgbody>A&amp;B&lt;C</Mesgbody><Numbers>5321234567</Numbers><Originator></Originator>"
               "<SDate></SDate></MainmsgBody>");
    // A copy, so that the rows which follow and use the plain account, such as the report by dates
    // and the relay form, keep their empty client code.
    SmsAccount withCode = a;
    withCode.clientCode = QStringLiteral("K7");
    QTest::newRow("Mobildev balance")
        << SmsRequests::mobildevBalance(withCode)
        << QByteArray(
               "<MainReportRoot><UserName>ali-K7</UserName><PassWord>pw</PassWord><Action>4</Action>"
               "</MainReportRoot>");
    QTest::newRow("Mobildev report by dates")
        << SmsRequests::mobildevReportByDates(a, QStringLiteral("2008-01-01"), QStringLiteral("2008-12-31"))
        << QByteArray(
               "<MainReportRoot><UserName>ali-</UserName><PassWord>pw</PassWord><Action>2</Action>"
               "<FDate>2008-01-01</FDate><LDate>2008-12-31</LDate></MainReportRoot>");
    // Ekomesaj takes the user name and the channel code in separate elements, where Mobildev joins
    // them with a hyphen, and its send document has blanks between the elements and one at the
    // start. The text is UTF-8 here: "Ş" is the two bytes C5 9E.
    QTest::newRow("Ekomesaj send")
        << SmsRequests::ekomesajSend(withCode, QStringLiteral("Şule"), QStringLiteral("5321234567"))
        << QByteArray(
               " <MainmsgBody> <Command>0</Command> <PlatformID>1</PlatformID> <UserName>ali</UserName> "
               "<PassWord>pw</PassWord> <ChannelCode>K7</ChannelCode> <Mesgbody>\xc5\x9eule</Mesgbody> "
               "<Numbers>5321234567</Numbers> <Type>1</Type> <Originator></Originator> <SDate></SDate> "
               "<EDate></EDate> </MainmsgBody>");
    // The balance request has no blanks between its elements, unlike the send document, and names
    // the password after the channel code. Both are fixed here so that sharing one builder between
    // the two would be noticed.
    QTest::newRow("Ekomesaj balance, password after the channel")
        << SmsRequests::ekomesajBalance(withCode)
        << QByteArray(
               "<MainReportRoot><Command>6</Command><PlatformID>1</PlatformID><UserName>ali</UserName>"
               "<ChannelCode>K7</ChannelCode><PassWord>pw</PassWord></MainReportRoot>");
    // The relay form is in the Turkish code page, one byte per letter: "Ö" is %D6 and "Ğ" is %D0.
    // Blanks go out as %20 and the semicolon between the numbers as %3B. Without the encoding,
    // "a=1&b" would end the msjj field and start another one.
    QTest::newRow("relay form, values encoded so '&' and '=' stay in their field")
        << SmsRequests::relayForm(a, QStringLiteral("ÖZ & OĞUL"), QStringLiteral("a=1&b"), QStringLiteral("532;533"))
        << QByteArray("kadi=ali&sf=pw&gonderen=%D6Z%20%26%20O%D0UL&ack=NORELSA&msjj=a%3D1%26b&to=532%3B533");
}

void TestMessaging::smsDocuments_areBuiltAsTheOperatorsTakeThem()
{
    // The builders already ran when the rows were registered, so nothing is sent here and a
    // difference shows the two byte strings side by side.
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestMessaging::relaySend_reportsSuccessOnlyOnTheOperatorsSuccessReply_data()
{
    // The relay's answer counts as success only when the HTTP status is 200 and the body starts
    // with "3409" at its first byte. The other rows each break one of these conditions and must
    // report the failure with the operator's own text.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("message");
    // The success text names the first relay although the test sends through the second one, as
    // the note in the test says. A change that put the chosen relay's name into the text would
    // make the two accepted rows fail.
    const QString ok = QStringLiteral("Birinci Aracı Operatöründen Mesajlarınız Başarıyla Gönderilmiştir.");
    // More text after the code is allowed, and the next row shows that none is needed.
    QTest::newRow("3409 OK") << QByteArray("3409 OK") << 200 << true << ok;
    QTest::newRow("3409 alone") << QByteArray("3409") << 200 << true << ok;
    QTest::newRow("ERR") << QByteArray("ERR") << 200 << false << QStringLiteral("hata :ERR");
    // The blank in front of the code is enough to make it a failure. It also shows that the reply
    // is not trimmed, neither for the comparison nor in the message.
    QTest::newRow("3409 not first") << QByteArray(" 3409") << 200 << false << QStringLiteral("hata : 3409");
    QTest::newRow("empty reply") << QByteArray() << 200 << false << QStringLiteral("hata :");
    // The body holds the success code but the status is 500. The status wins, and the message
    // quotes it in place of the body.
    QTest::newRow("server error") << QByteArray("3409") << 500 << false
                                  << QStringLiteral("hata :Sunucu yanıtı: HTTP 500");
}

void TestMessaging::relaySend_reportsSuccessOnlyOnTheOperatorsSuccessReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, sent);
    QFETCH(QString, message);
    // The listener gives one prepared reply and records the request. It is bound to a free local
    // address, which localOperators then enters for both relays.
    test::HttpListener server(reply, status);
    // The second relay operator speaks through the same script and success text.
    const SmsGatewayClient client(localOperators(server.server()), QStringLiteral("Norelsa Ltd"));
    const SmsSendResult r =
        client.send(account(QStringLiteral("İkinci Aracı")), QStringLiteral("5321234567"), QStringLiteral("Merhaba"));
    // Ends the listener before its recorded request is read, the same order the HttpPeer tests
    // keep.
    server.finish();
    QCOMPARE(server.requestLine, QByteArray("POST /zzz_get.php HTTP/1.1"));
    QVERIFY(server.requestHeaders.contains("Content-Type: application/x-www-form-urlencoded"));
    // The sender's name comes from the client's constructor and the rest from the account and the
    // arguments. A single send passes the number as typed; the semicolon after the number seen in
    // the bulk tests is added by the bulk run, not by the client.
    QCOMPARE(server.requestBody,
             QByteArray("kadi=ali&sf=pw&gonderen=Norelsa%20Ltd&ack=NORELSA&msjj=Merhaba&to=5321234567"));
    // attempted tells that a request went out and sent that the operator took the message. Both
    // are needed: here attempted is true even in the rows where the relay refused or the server
    // failed.
    QVERIFY(r.attempted);
    QCOMPARE(r.sent, sent);
    QCOMPARE(r.message, message);
}

void TestMessaging::xmlSend_postsTheDocumentAndReadsTheReply_data()
{
    // Each XML operator has its own mark of success: "ID:48213" is accepted from Mobildev and "00
    // 9981" from Ekomesaj. The replies "01" and an empty one are failures, and their text is added
    // to the message so that the user sees what the operator said.
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("message");
    QTest::newRow("Mobildev accepted") << SmsOperators::kMobildev << QByteArray("ID:48213") << true
                                       << QStringLiteral(
                                              "Mobildev Operatöründen Mesajlarınız Başarıyla Gönderilmiştir");
    QTest::newRow("Mobildev error code") << SmsOperators::kMobildev << QByteArray("01") << false
                                         << QStringLiteral(
                                                "Mobildev Operatörüne Mesaj Gönderilemedi. Operatör yanıtı: 01");
    QTest::newRow("Ekomesaj accepted") << SmsOperators::kEkomesaj << QByteArray("00 9981") << true
                                       << QStringLiteral(
                                              "Ekomesaj Operatöründen Mesajlarınız Başarıyla Gönderilmiştir");
    // Nothing came back, so nothing proves that the message was taken: it is reported as not sent.
    // The message ends after the colon and its blank, because there is no reply to quote.
    QTest::newRow("Ekomesaj empty reply")
        << SmsOperators::kEkomesaj << QByteArray() << false
        << QStringLiteral("Ekomesaj Operatörüne Mesaj Gönderilemedi. Operatör yanıtı: ");
}

void TestMessaging::xmlSend_postsTheDocumentAndReadsTheReply()
{
    QFETCH(QString, provider);
    QFETCH(QByteArray, reply);
    QFETCH(bool, sent);
    QFETCH(QString, message);
    test::HttpListener server(reply);
    // The second argument, the sender's name, stays empty: the XML documents have an Originator
    // element but the builders leave it blank, as the rows of smsDocuments show.
    const SmsGatewayClient client(localOperators(server.server()), {});
    const SmsAccount a = account(provider);
    // The text holds both markup characters and a Turkish letter, so the escaping and the
    // character set are checked on the way through the client as well, not only in the builder.
    const SmsSendResult r = client.send(a, QStringLiteral("5321234567;5339876543"), QStringLiteral("Vade <yarın>"));
    server.finish();
    const bool mobildev = provider == SmsOperators::kMobildev;
    // Which address is called depends on the provider's name in the account alone; both operators
    // live on the same peer and differ by path.
    QCOMPARE(server.requestLine, mobildev ? QByteArray("POST /com.mobilus HTTP/1.1") : QByteArray("POST / HTTP/1.1"));
    // Both numbers go in one request, as typed.
    QCOMPARE(server.requestBody, mobildev ? SmsRequests::mobildevSend(a, QStringLiteral("Vade <yarın>"),
                                                                      QStringLiteral("5321234567;5339876543"))
                                          : SmsRequests::ekomesajSend(a, QStringLiteral("Vade <yarın>"),
                                                                      QStringLiteral("5321234567;5339876543")));
    // The reply is also kept unchanged in the result, whether or not the message was taken, so
    // that a caller can look at it beyond the finished message text.
    QCOMPARE(r.sent, sent);
    QCOMPARE(r.reply, reply);
    QCOMPARE(r.message, message);
}

void TestMessaging::sendWithoutOperatorOrAddress_contactsNobody()
{
    // Operators without any address. If one of the sends below tried to reach a server all the
    // same, attempted would be true and the check would show it.
    const SmsGatewayClient unset(SmsOperators{}, {});
    // The account names no provider at all. That case has a fixed text of its own, kNoOperator.
    const SmsSendResult none = unset.send(account(QString()), QStringLiteral("5321234567"), QStringLiteral("x"));
    QVERIFY(!none.attempted);
    QVERIFY(!none.sent);
    QCOMPARE(none.message, SmsGatewayClient::kNoOperator);
    // The provider is named but its address is not set. The message then points to the [Sms]
    // section of the settings, where the address belongs, and again nothing is sent.
    const SmsSendResult noAddress = unset.send(account(), QStringLiteral("5321234567"), QStringLiteral("x"));
    QVERIFY(!noAddress.attempted);
    QVERIFY(noAddress.message.contains(QStringLiteral("[Sms]")));
    // deliver takes the same arguments as send but reports failure by throwing instead of
    // returning a result. Its callers must catch the exception, where callers of send must look at
    // the sent flag.
    SmsGatewayClient throwing(SmsOperators{}, {});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             throwing.deliver(account(), QStringLiteral("5321234567"), QStringLiteral("x")));
}

void TestMessaging::relayReportPage_carriesTheCheckNumber()
{
    // Only the first relay gets a host. The second stays empty for the last check, which expects
    // an empty address for it.
    SmsOperators o;
    o.relayHosts[0] = QStringLiteral("https://aracı.example");
    // The check number is the sum of the user name's bytes times reportFactor minus reportOffset,
    // so small values keep the arithmetic below easy to follow.
    o.reportFactor = 3;
    o.reportOffset = 100;
    // "ali" = 97 + 108 + 105 = 310; 310 * 3 - 100.
    QCOMPARE(o.checkNumber(QStringLiteral("ali")), 830);
    // "ş" is one byte (0xFE) in the Turkish code page.
    QCOMPARE(o.checkNumber(QStringLiteral("ş")), 254 * 3 - 100);
    // An empty name sums to 0, so only the offset is left. A negative number is a normal result,
    // not an error mark.
    QCOMPARE(o.checkNumber(QString()), -100);
    // The page takes the user name in k and the check number in k_k; both come from the one name
    // passed in, so they can't get out of step.
    QCOMPARE(o.reportUrl(0, QStringLiteral("ali")),
             QStringLiteral("https://aracı.example/smsrapor_.php?k=ali&k_k=830"));
    // A relay without a host has no report page. The empty string is the sign for that, so that no
    // address made of the path alone gets opened.
    QCOMPARE(o.reportUrl(1, QStringLiteral("ali")), QString());
}

void TestMessaging::bulkNumber_stripsNonDigitsAndATrunkPrefix_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sent");
    // The digits are collected first and the prefix is taken off afterwards. "0532 123 45 67"
    // becomes 05321234567 and then loses its trunk 0.
    QTest::newRow("grouped with trunk 0") << QStringLiteral("0532 123 45 67") << QStringLiteral("5321234567");
    QTest::newRow("already bare") << QStringLiteral("5321234567") << QStringLiteral("5321234567");
    // "+90 532 123 45 67" becomes 905321234567, from which the country code 90 is removed, leaving
    // the same ten digits as the other rows.
    QTest::newRow("country code") << QStringLiteral("+90 532 123 45 67") << QStringLiteral("5321234567");
    // The blank in front must not hide the trunk 0. A check of the first character before the
    // cleaning would leave 05321234567 here.
    QTest::newRow("leading blank keeps the digits") << QStringLiteral(" 05321234567") << QStringLiteral("5321234567");
    QTest::newRow("punctuation") << QStringLiteral("(0532) 123-45-67") << QStringLiteral("5321234567");
    // Nothing in, nothing out: an account without a number gives an empty string rather than a
    // bare prefix.
    QTest::newRow("empty") << QString() << QString();
}

void TestMessaging::bulkNumber_stripsNonDigitsAndATrunkPrefix()
{
    QFETCH(QString, stored);
    QFETCH(QString, sent);
    QCOMPARE(SmsText::bulkNumber(stored), sent);
}

void TestMessaging::smsSettingsFile_eachPresentLineReplacesItsValue()
{
    QTemporaryDir folder;
    SmsAccount a;
    a.applySettingsFile(folder.path());  // no file: nothing changes, nothing is made
    QCOMPARE(a.provider, QString());
    QVERIFY(!QFile::exists(SmsAccount::settingsFilePath(folder.path())));

    // Old values are set first, so that the test can tell a line that replaces its value from a
    // line that is not there.
    a.signature = QStringLiteral("eski imza");
    a.clientCode = QStringLiteral("eski kod");
    // Three lines and an empty fourth: the fifth (signature) is missing.
    writeFile(SmsAccount::settingsFilePath(folder.path()), "Ekomesaj\r\nveli\r\ns\xfd\x66re\r\n\r\n");
    a.applySettingsFile(folder.path());
    QCOMPARE(a.provider, QStringLiteral("Ekomesaj"));
    QCOMPARE(a.userName, QStringLiteral("veli"));
    QCOMPARE(a.password, QStringLiteral("sıfre"));
    // The fourth line is present but empty, and an empty line still counts: it clears the old
    // code.
    QCOMPARE(a.clientCode, QString());
    // The fifth line does not exist, so the signature set before the call stays. Files with fewer
    // lines thus keep what the account had from elsewhere.
    QCOMPARE(a.signature, QStringLiteral("eski imza"));
}

void TestMessaging::smtpConnection_neverSendsThePasswordInPlainTextUnlessAllowed_data()
{
    // Each row gives what the user typed and the address and encryption demand that must come of
    // it. The rule behind them: a password leaves the computer only over TLS unless the account
    // allows plain text, has no user name, or the server is this computer.
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("allowPlain");
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<bool>("requireTls");
    const QString u = QStringLiteral("ali@example.com");
    // Port 465 speaks TLS from the first byte, so the smtps scheme alone protects the login and no
    // separate STARTTLS demand is needed; requireTls stays false.
    QTest::newRow("465 is implicit TLS") << "mail.example.com" << 465 << u << false
                                         << QByteArray("smtps://mail.example.com:465") << false;
    // On port 587 the connection starts in plain text and is upgraded, so requireTls must be set.
    // Otherwise a server that offers no STARTTLS would be given the password in the clear.
    QTest::newRow("587 requires STARTTLS")
        << "mail.example.com" << 587 << u << false << QByteArray("smtp://mail.example.com:587") << true;
    // The port written after the host wins over the port box, 25 over 465. The choice of scheme
    // follows the port that is really used, so this is not an smtps address although the box says
    // 465.
    QTest::newRow("port in the host box")
        << "mail.example.com:25" << 465 << u << false << QByteArray("smtp://mail.example.com:25") << true;
    QTest::newRow("plain text allowed") << "mail.example.com" << 25 << u << true
                                        << QByteArray("smtp://mail.example.com:25") << false;
    // Without a user name there is no login and no password goes out, so the connection may stay
    // plain.
    QTest::newRow("no password to protect")
        << "mail.example.com" << 25 << QString() << false << QByteArray("smtp://mail.example.com:25") << false;
    // Traffic to the loopback address doesn't leave the machine. This exception is also what lets
    // the tests' local SMTP peer work without a certificate.
    QTest::newRow("this computer") << "127.0.0.1" << 2525 << u << false << QByteArray("smtp://127.0.0.1:2525") << false;
    // A scheme typed into the host box is kept even on a port that would otherwise mean a plain
    // start, and the port from the box is added to it.
    QTest::newRow("smtps address") << "smtps://mail.example.com" << 25 << u << false
                                   << QByteArray("smtps://mail.example.com:25") << false;
}

void TestMessaging::smtpConnection_neverSendsThePasswordInPlainTextUnlessAllowed()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(bool, allowPlain);
    QFETCH(QByteArray, url);
    QFETCH(bool, requireTls);
    // The braces fill host, port, user name and password in the order the struct declares them;
    // the permission for plain text is set separately so that its default would apply if this line
    // were left out.
    SmtpAccount a{host, port, user, QStringLiteral("pw")};
    a.allowPlainText = allowPlain;
    const SmtpMail::Connection c = SmtpMail::connection(a);
    QCOMPARE(c.url, url);
    QCOMPARE(c.requireTls, requireTls);
}

void TestMessaging::smsDialog_openedThroughTheOpenerCarriesTheCallersTextAndSignature()
{
    Desk d;
    // All five lines are given: the fourth, the client code, is empty and the fifth is the
    // signature that must end up below the caller's text.
    writeFile(SmsAccount::settingsFilePath(d.folder.path()), "Mobildev\r\nali\r\npw\r\n\r\nNorelsa Ltd\r\n");
    shell::ModuleOpener opener(d.session, d.messages);
    // The opener knows no messaging window until this call has registered them. The request
    // further down is answered with Opened only because of it.
    registerMessagingWindows(opener);
    // Set inside the handler and used after open() for nothing but the null check. The texts are
    // copied out while the window exists, since nothing here keeps it alive once open() has
    // returned.
    Tfrm_smsgonderme* shown = nullptr;
    QString text, numbers, op, password;
    // The handler runs in place of showing the dialog, after the window was built and filled from
    // the request. This way no modal loop starts and the test can read the boxes in peace.
    opener.setShower([&](QDialog& w) {
        shown = qobject_cast<Tfrm_smsgonderme*>(&w);
        if (!shown) return;
        text = shown->Memo3->toPlainText();
        numbers = shown->edt_cepnolari->text();
        op = shown->edt_operator->currentText();
        password = shown->edt_sifre->text();
        // The password and the client code are both masked in this shared dialog. The bulk SMS
        // window differs here and shows its client code.
        QCOMPARE(shown->edt_sifre->echoMode(), QLineEdit::Password);
        QCOMPARE(shown->edt_clientkodu->echoMode(), QLineEdit::Password);
    });
    QCOMPARE(opener.open(shell::SmsWindowRequest{QStringLiteral("5321234567;5339876543"),
                                                 QStringLiteral("Sayin Ali\nVadesi gelen borcunuz")}),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QCOMPARE(numbers, QStringLiteral("5321234567;5339876543"));
    // The signature from the settings file follows the caller's text on a line of its own. The
    // caller passes the text without it, so adding it on the caller's side too would print it
    // twice.
    QCOMPARE(text, QStringLiteral("Sayin Ali\nVadesi gelen borcunuz\nNorelsa Ltd"));
    QCOMPARE(op, QStringLiteral("Mobildev"));
    QCOMPARE(password, QStringLiteral("pw"));
}

void TestMessaging::smsDialog_counterTurnsRedFromTheLimit_data()
{
    // The rows sit on both sides of the limit and on it: 160 characters already count as too many
    // for the colour, not only 161.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("red");
    QTest::newRow("159") << 159 << false;
    QTest::newRow("160") << 160 << true;
    QTest::newRow("161") << 161 << true;
}

void TestMessaging::smsDialog_counterTurnsRedFromTheLimit()
{
    QFETCH(int, length);
    QFETCH(bool, red);
    Desk d;
    Tfrm_smsgonderme w(d.session, d.messages);
    // One character less than the wanted length plus a line break: the break counts like any other
    // character. For 160 that is 159 letters and one break.
    w.Memo3->setPlainText(QString(length - 1, QLatin1Char('a')) + QLatin1Char('\n'));
    QCOMPARE(w.Label11->text(), QString::number(length));
    QCOMPARE(w.Label6->text(), QStringLiteral("160"));
    // The count, the separator and the limit are three labels and must change colour together, or
    // the line would be half red.
    for (QLabel* l : {w.Label11, w.Label8, w.Label6}) QCOMPARE(l->styleSheet().contains(QStringLiteral("red")), red);
}

void TestMessaging::smsDialog_sendsThroughTheRelayAndLogsTheOutcome_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("sent");
    QTest::newRow("accepted") << QByteArray("3409 OK") << true;
    QTest::newRow("refused") << QByteArray("ERR") << false;
}

void TestMessaging::smsDialog_sendsThroughTheRelayAndLogsTheOutcome()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, sent);
    Desk d;
    // Without the file there would be no line to compare below, so the log is switched on before
    // anything is sent.
    d.enableLog();
    test::HttpListener server(reply);
    d.setIni(QStringLiteral("Sms/Araci1Adi"), QStringLiteral("Birinci Aracı"));
    // The address ends in a slash here, while
    // smsProgram_bulkRunCountsOnlyAcceptedMessagesAndSummarisesTheRest writes it without one. Both
    // forms must lead to the relay's script.
    d.setIni(QStringLiteral("Sms/Araci1Adres"), server.server() + QStringLiteral("/"));
    // Built after the settings were written, because the operator list is filled from them: the
    // relay's name appears as the third entry.
    Tfrm_smsgonderme w(d.session, d.messages);
    QCOMPARE(w.edt_operator->itemText(2), QStringLiteral("Birinci Aracı"));
    w.edt_operator->setCurrentIndex(2);
    w.edt_kullanici->setText(QStringLiteral("ali"));
    // An unusual password, so that the search for it in the log line further down can't be
    // satisfied or spoiled by some other word.
    w.edt_sifre->setText(QStringLiteral("Gizli-951"));
    w.edt_cepnolari->setText(QStringLiteral("5321234567"));
    w.Memo3->setPlainText(QStringLiteral("Ödeme hatırlatması"));
    // The button's slot returns whether the message was taken, and the dialog's result below must
    // say the same: accepted on success, rejected when the relay refused, so that the caller of
    // the dialog can rely on either.
    QCOMPARE(w.btn_gonderClick(), sent);
    server.finish();
    // The password does go to the operator, in the form's sf field. It is the log alone that must
    // not have it.
    QVERIFY(server.requestBody.contains("sf=Gizli-951"));
    QCOMPARE(d.messages.last(),
             sent ? QStringLiteral("Birinci Aracı Operatöründen Mesajlarınız Başarıyla Gönderilmiştir.")
                  : QStringLiteral("hata :ERR"));
    QCOMPARE(w.result(), sent ? int(QDialog::Accepted) : int(QDialog::Rejected));
    const QStringList log = d.logLines();
    QCOMPARE(log.size(), 1);
    // The eight fields are joined by four hyphens: the outcome, the user, two fields that are not
    // compared here, the company, the number, the text and the operator's user name.
    const QStringList fields = log.first().split(QStringLiteral("----"));
    QCOMPARE(fields.first(), sent ? QStringLiteral("SMS GÖNDERİLDİ") : QStringLiteral("SMS GÖNDERİLEMEDİ"));
    QCOMPARE(fields.size(), 8);
    QCOMPARE(fields.at(1), d.session.ctx.kullanici);
    QCOMPARE(fields.mid(4), (QStringList{d.session.ctx.aktifsirketkodu, QStringLiteral("5321234567"),
                                         QStringLiteral("Ödeme hatırlatması"), QStringLiteral("ali")}));
    QVERIFY(!log.first().contains(QStringLiteral("Gizli-951")));
    // The log holds customers' numbers and the texts sent to them, so after a line was written
    // neither the group nor other users of the computer may read it.
    QCOMPARE(QFile::permissions(d.logPath()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});
}

void TestMessaging::mailDialog_deliversSubjectBodyAndAttachmentAndLogsIt()
{
    Desk d;
    d.enableLog();
    // The attachment is passed as a path. Its content must come back from the peer encoded, while
    // the mail shows only the file's name and not the folder it lay in.
    const QString attachment = QDir(d.folder.path()).filePath(QStringLiteral("ekstre.txt"));
    writeFile(attachment, "EKSTRE-ICERIK");
    test::SmtpListener server;
    Tfrm_emailgonderme w(d.session, d.messages);
    // The four values are the recipient, the subject, the attachment's path and the body. Edit7,
    // the attachment's box, is visible only because a path was given; the settings file test shows
    // it hidden without one.
    w.fill({QStringLiteral("cari@example.com"), QStringLiteral("Cari Ekstre"), attachment,
            QStringLiteral("Sayın Müşterimiz, ekstreniz ektedir.")});
    QVERIFY(!w.Edit7->isHidden());
    w.edt_mailserver->setText(server.host());
    w.edt_kullanici->setText(QStringLiteral("muhasebe@example.com"));
    w.edt_sifre->setText(QStringLiteral("s3cret"));
    w.edt_port->setText(QStringLiteral("25"));
    // The slot runs the whole delivery before it returns, so the peer has the mail by now and the
    // progress text and the log line can be checked straight away.
    QVERIFY(w.btn_gonderClick());
    server.finish();
    QCOMPARE(server.messages.size(), 1);
    const QByteArray msg = server.messages.first();
    QVERIFY(msg.contains("Subject: Cari Ekstre"));
    // The message names ISO-8859-9 as its character set, and the body bytes checked next must be
    // in that same set, or the reader would see wrong letters.
    QVERIFY(msg.contains("charset=ISO-8859-9"));
    // "ı" and "ü" as single ISO-8859-9 bytes, quoted-printable.
    QVERIFY(msg.contains("Say=FDn M=FC=FEterimiz"));
    QVERIFY(msg.contains("filename=\"ekstre.txt\""));
    // The file's bytes are compared in base64, the form they travel in. The content is short
    // enough to stay on one encoded line, so a plain search finds it.
    QVERIFY(msg.contains(QByteArray("EKSTRE-ICERIK").toBase64()));
    QVERIFY(server.commands.contains(QStringLiteral("RCPT TO:<cari@example.com>")));
    // Label12 is the mark for a delivered mail. It is hidden after a refused login, which the next
    // test checks, so its visibility is a sign of success and not of an attempt.
    QVERIFY(!w.Label12->isHidden());
    QVERIFY(w.progress().text().startsWith(QStringLiteral("Durum : ")));

    const QStringList log = d.logLines();
    QCOMPARE(log.size(), 1);
    const QStringList fields = log.first().split(QStringLiteral("----"));
    // One field more than an SMS line has, because a mail also has a subject. From the fifth field
    // on come the company, the recipient, the subject, the body and the sending account; the
    // password is in none of them.
    QCOMPARE(fields.size(), 9);
    QCOMPARE(fields.first(), QStringLiteral("EMAIL GÖNDERİLDİ"));
    QCOMPARE(
        fields.mid(4),
        (QStringList{d.session.ctx.aktifsirketkodu, QStringLiteral("cari@example.com"), QStringLiteral("Cari Ekstre"),
                     QStringLiteral("Sayın Müşterimiz, ekstreniz ektedir."), QStringLiteral("muhasebe@example.com")}));
}

void TestMessaging::mailDialog_refusedLoginShowsTheErrorNeverSuccess()
{
    Desk d;  // no log.txt: no line is written, and none is made
    // The second option makes the peer refuse the login; the form's test passes its refusedLogin
    // value in the same place.
    test::SmtpListener server(test::SmtpListener::Options{false, true});
    Tfrm_emailgonderme w(d.session, d.messages);
    w.fill({QStringLiteral("cari@example.com"), QStringLiteral("Konu"), {}, QStringLiteral("Metin")});
    w.edt_mailserver->setText(server.host());
    w.edt_kullanici->setText(QStringLiteral("muhasebe@example.com"));
    w.edt_sifre->setText(QStringLiteral("yanlis-parola"));
    w.edt_port->setText(QStringLiteral("25"));
    QVERIFY(!w.btn_gonderClick());
    server.finish();
    // The peer must not have received any mail: after a refused login the client may not go on and
    // hand the message over unauthenticated.
    QVERIFY(server.messages.isEmpty());
    QVERIFY(w.Label12->isHidden());
    QVERIFY(d.messages.last().startsWith(QStringLiteral("Hata : ")));
    // The error text comes from the mail library and the server, and it is shown to the user as
    // well as on the progress line. The typed password must not turn up in it.
    QVERIFY(!d.messages.last().contains(QStringLiteral("yanlis-parola")));
    QVERIFY(w.progress().text().startsWith(QStringLiteral("Hata : ")));
    // The progress line stays visible after a failure, since it carries the error text, while the
    // success mark stays hidden.
    QVERIFY(!w.progress().isHidden());
    QVERIFY(!QFile::exists(d.logPath()));

    // A port that is no number stops before any connection.
    w.edt_port->setText(QStringLiteral("abc"));
    QVERIFY(!w.btn_gonderClick());
    QVERIFY(d.messages.last().contains(QStringLiteral("port")));
}

void TestMessaging::mailDialog_settingsFileFillsTheAccount()
{
    Desk d;
    // Built before the file exists, so it shows the defaults: port 465 and the display name
    // "NORELSA". The settings are read in the constructor, hence the second window after the file
    // was written.
    Tfrm_emailgonderme plain(d.session, d.messages);
    QCOMPARE(plain.edt_port->text(), QStringLiteral("465"));
    QCOMPARE(plain.edt_gorunurisim->text(), QStringLiteral("NORELSA"));
    QVERIFY(plain.Edit7->isHidden());
    // Five lines read by position: the server, the display name, the user name, the password and
    // the port.
    writeFile(QDir(d.folder.path()).filePath(QStringLiteral("emailbilgisi.txt")),
              "smtp.example.com\r\nNorelsa Muhasebe\r\nali@example.com\r\npw\r\n587\r\n");
    Tfrm_emailgonderme w(d.session, d.messages);
    QCOMPARE(w.edt_mailserver->text(), QStringLiteral("smtp.example.com"));
    QCOMPARE(w.edt_gorunurisim->text(), QStringLiteral("Norelsa Muhasebe"));
    QCOMPARE(w.edt_kullanici->text(), QStringLiteral("ali@example.com"));
    QCOMPARE(w.edt_sifre->text(), QStringLiteral("pw"));
    QCOMPARE(w.edt_sifre->echoMode(), QLineEdit::Password);
    QCOMPARE(w.edt_port->text(), QStringLiteral("587"));
    // The account comes from the file, the recipient does not: Edit5 stays empty when the dialog
    // was opened without a request to fill it.
    QCOMPARE(w.Edit5->toPlainText(), QString());
}

// The e-mail form's "( Dosya Eklemek için Tıklayın )" chooser wrote a file's
// size by the computer's number settings ("6.46 KiB", a point among Turkish
// figures) and cut its dates and types at its first size ("18.12.2…6 12:53").
void TestMessaging::mailDialog_fileChooserWritesSizesInTurkishAndGivesItsColumnsRoom()
{
    Desk d;
    const QString file = QDir(d.folder.path()).filePath(QStringLiteral("ekstre.txt"));
    // 6620 bytes are 6.4648 KiB, which has to be written as "6,46 KiB" with the Turkish decimal
    // comma.
    writeFile(file, QByteArray(6620, 'x'));
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QString size;
    QStringList cut;
    bool chooserSeen = false;
    opener.setShower([&](QDialog& w) {
        auto* mail = qobject_cast<Tfrm_emailgonderme*>(&w);
        if (!mail) return;
        // Queued before the chooser is opened and run by the chooser's own event loop, since
        // Label8Click below does not return while the chooser is up. Code placed after Label8Click
        // would come too late to look at it.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            chooserSeen = true;
            // Closes the chooser when this function is left, also when a failed check returns
            // early. Without it the modal loop would go on and the test would hang in Label8Click.
            const auto closeChooser = qScopeGuard([chooser] { chooser->reject(); });
            chooser->setDirectory(d.folder.path());
            // These are Qt's own objects inside its non-native file dialog: the model that reads
            // the folder and the tree of the detail view, found by Qt's internal object name.
            auto* files = chooser->findChild<QFileSystemModel*>();
            auto* view = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(files && view);
            // The view's rows are those of the dialog's proxy model when there is one, so an index
            // of the file system model must be mapped first. Without a proxy the index can be used
            // as it is.
            const auto shown = [&](int column) {
                const QModelIndex source = files->index(file, column);
                return chooser->proxyModel() ? chooser->proxyModel()->mapFromSource(source) : source;
            };
            // The model reads the folder in the background, so the size in column 1 and the date
            // in column 3 appear after a while. The test polls for both before it measures
            // anything.
            QTRY_VERIFY(shown(3).data().isValid() && !shown(1).data().toString().isEmpty());
            size = shown(1).data().toString();
            // Every column but the name's as wide as the texts it shows.
            QCoreApplication::processEvents();
            // An item's text has the style's focus frame margin plus one pixel on each side. A
            // column narrower than the text's width plus these margins would shorten the text with
            // dots.
            const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            // Starts at column 1, since a file name may be of any length and is left out. A text
            // that does not fit is collected, so that the failure names the texts that were cut.
            for (int c = 1; c < view->model()->columnCount(view->rootIndex()); ++c) {
                const QString text = shown(c).data().toString();
                if (view->columnWidth(c) < view->fontMetrics().horizontalAdvance(text) + margins) cut << text;
            }
        });
        mail->Label8Click();
    });
    QCOMPARE(opener.open(shell::EmailWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    // Were the chooser never opened, cut would be empty and the next check would pass for the
    // wrong reason; only the comparison of the size would still notice.
    QVERIFY(chooserSeen);
    QCOMPARE(cut, QStringList());
    QCOMPARE(size, QStringLiteral("6,46 KiB"));
}

namespace {

/// Every task row of the database, the columns a quick task writes.
QList<QStringList> taskRows(Database& db)
{
    // Reads in the database's default transaction, so it also sees rows that this connection has
    // written but not committed. A test that wants to see only committed rows rolls back first.
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral(
        "select SIRKETKODU, MUSTERITURU, CARIKOD, CARIUNVAN, YETKILIADI, PERSONELKODU, PERSONELADI, MUSTERIADRES, "
        "MUSTERIIL, MUSTERIILCE, MUSTERITEL1, MUSTERICEPTEL, MSUTERIEMAIL, ISIVERENKODU, ISIVERENADI, ONEMSEVIYESI, "
        "ISTURU, ISACIKLAMA, DURUMU, SONUC, EVRAKKAYITNO, EVRAKKAYITTURU, OZELKOD, KULLANICI, KILIT from GOREVLER"));
    q.execute();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        // A NULL is written as "<null>" so that it can't be mistaken for an empty text. The quick
        // task's expected row relies on this for the document's record number, which must stay
        // NULL.
        for (int i = 0; i < q.fieldCount(); ++i)
            row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        rows << row;
    }
    return rows;
}

shell::TaskWindowRequest invoiceTask()
{
    // The request an invoice window would make. Each value must come back in one particular column
    // of GOREVLER. Two are easy to mix up: the document's number 4711 is stored in OZELKOD, while
    // EVRAKKAYITNO, which sounds like its place, stays empty.
    shell::TaskWindowRequest r;
    r.gorev_carikod = QStringLiteral("120.01");
    r.gorev_cariunvan = QStringLiteral("ÖZ TİCARET");
    r.gorev_evrakturu = QStringLiteral("FATURA");
    r.gorev_evrakno = QStringLiteral("4711");
    r.gorev_tel = QStringLiteral("03121234567");
    r.gorev_ceptel = QStringLiteral("05321234567");
    r.gorev_adres = QStringLiteral("Atatürk Cad. 5");
    r.gorev_il = QStringLiteral("ANKARA");
    r.gorev_ilce = QStringLiteral("ÇANKAYA");
    r.gorev_email = QStringLiteral("oz@example.com");
    r.gorev_yetkili = QStringLiteral("Ali Öz");
    return r;
}

}  // namespace

void TestMessaging::quickTask_isStoredOnSaveOnlyWithAStaffMember()
{
    Desk d;
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    // Copies of the table taken while the window is open, since they must show the state before
    // the successful save.
    QList<QList<QStringList>> rowsAfter;
    opener.setShower([&](QDialog& w) {
        auto* task = qobject_cast<Tfrm_gorevatama*>(&w);
        QVERIFY(task);
        // The staff choice is cancelled first: nothing is stored, also not on save.
        task->pickStaff = [](QWidget*) { return std::optional<StaffChoice>(); };
        // "Oluştur" asks for the staff member and switches itself off even when that choice was
        // cancelled. The task is then open without a person, and saving must refuse it.
        task->btn_olusturClick();
        QVERIFY(!task->btn_olustur->isEnabled());
        QVERIFY(!task->btn_kaydetClick());
        QCOMPARE(d.messages.last(), QStringLiteral("Personeli Seçiniz"));
        rowsAfter << taskRows(d.t.db());
        // The picker is a replaceable function, so the test can cancel once and choose a person
        // the next time without a window being shown.
        task->pickStaff = [](QWidget*) {
            return std::optional<StaffChoice>({QStringLiteral("7"), QStringLiteral("Ayşe Kaya")});
        };
        // The staff member can still be chosen after a cancelled first choice, through the search
        // button beside the box.
        task->btn_personelaraClick();
        QCOMPARE(task->edt_personeladi->text(), QStringLiteral("Ayşe Kaya"));
        task->edt_isaciklama->setText(QStringLiteral("Tahsilat için ara"));
        QVERIFY(task->btn_kaydetClick());
        QCOMPARE(task->lbl_sonuc->text(), QStringLiteral("KAYIT EDİLDİ"));
        QCOMPARE(task->result(), int(QDialog::Accepted));
        // A second save stores nothing more.
        QVERIFY(!task->btn_kaydetClick());
    });
    // The whole sequence in the handler runs inside this call, so the lines below it see the table
    // as the closed window left it.
    QCOMPARE(opener.open(invoiceTask()), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(rowsAfter.size(), 1);
    QVERIFY(rowsAfter.first().isEmpty());
    // Committed: a new transaction sees it.
    d.t.db().defaultTransaction().rollbackWrites();
    const shell::LoginContext& ctx = d.session.ctx;
    // The order follows the select list of taskRows. The task's giver is the logged-in user, the
    // kind of work and the document kind are both "FATURA" from the request, and the last value
    // "H" means the new task is not locked.
    const QList<QStringList> expected = {{ctx.aktifsirketkodu,
                                          QStringLiteral("ESKİ"),
                                          QStringLiteral("120.01"),
                                          QStringLiteral("ÖZ TİCARET"),
                                          QStringLiteral("Ali Öz"),
                                          QStringLiteral("7"),
                                          QStringLiteral("Ayşe Kaya"),
                                          QStringLiteral("Atatürk Cad. 5"),
                                          QStringLiteral("ANKARA"),
                                          QStringLiteral("ÇANKAYA"),
                                          QStringLiteral("03121234567"),
                                          QStringLiteral("05321234567"),
                                          QStringLiteral("oz@example.com"),
                                          ctx.kullanicikodu,
                                          ctx.kullanici,
                                          QStringLiteral("NORMAL"),
                                          QStringLiteral("FATURA"),
                                          QStringLiteral("Tahsilat için ara"),
                                          QStringLiteral("BEKLEMEDE"),
                                          QStringLiteral("YAPILMADI"),
                                          QStringLiteral("<null>"),
                                          QStringLiteral("FATURA"),
                                          QStringLiteral("4711"),
                                          ctx.kullanici,
                                          QStringLiteral("H")}};
    QCOMPARE(taskRows(d.t.db()), expected);
}

void TestMessaging::quickTask_saveBeforeCreateWritesNothing()
{
    Desk d;
    Tfrm_gorevatama w(d.session, d.messages, invoiceTask());
    // A staff member would be available here, so a refused save can have only one cause: "Oluştur"
    // was not pressed.
    w.pickStaff = [](QWidget*) {
        return std::optional<StaffChoice>({QStringLiteral("7"), QStringLiteral("Ayşe Kaya")});
    };
    QVERIFY(!w.btn_kaydetClick());
    // The refusal is silent. The save has nothing to work on yet, so no message about a missing
    // staff member may appear either.
    QVERIFY(d.messages.shown.isEmpty());
    QVERIFY(taskRows(d.t.db()).isEmpty());
}

namespace {

/// A stored task of a company, with the given columns over a complete one.
qint64 addTask(Database& db, const QString& company, const QHash<QString, QVariant>& values = {})
{
    // A complete task first, then the caller's values over it. Because these are set last, a test
    // can also blank a column by passing an empty QVariant, as the lock test does with KILIT.
    columns::RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), company);
    r.set(QStringLiteral("MUSTERITURU"), QStringLiteral("ESKİ"));
    r.set(QStringLiteral("CARIUNVAN"), QStringLiteral("ÖZ TİCARET"));
    r.set(QStringLiteral("DURUMU"), QStringLiteral("BEKLEMEDE"));
    r.set(QStringLiteral("SONUC"), QStringLiteral("YAPILMADI"));
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    r.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    r.set(QStringLiteral("KULLANICI"), QStringLiteral("ayse"));
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) r.set(it.key(), it.value());
    Transaction& tr = db.defaultTransaction();
    // The key is drawn from the table's generator, the way the program numbers its rows, so later
    // inserts by the program can't meet the same number.
    const qint64 key = db.genId(tr, QStringLiteral("AUTOINCGOREVLER"));
    taskRecords().insert(db, tr, key, r);
    // Committed at once, because several tests roll the default transaction back to prove what the
    // program itself committed, and the fixture has to survive that.
    tr.commitWrites();
    return key;
}

QStringList selectColumn(Database& db, const QString& sql)
{
    // Returns the first column of the result as text, in the statement's order. Statements used
    // with more than one expected row therefore have to bring an "order by" of their own.
    Query q(db, db.defaultTransaction());
    q.prepare(sql);
    q.execute();
    QStringList out;
    while (q.next()) out << (q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString());
    return out;
}

QStringList listed(Database& db, const columns::ListStatement& list, const QString& field)
{
    // Runs a list statement with its own parameters, as a window would, without needing a window.
    // The overload for a Dataset further down does the same for a list that is already open.
    Query q(db, db.defaultTransaction());
    q.prepare(list.sql);
    q.bindAll(list.params);
    q.execute();
    QStringList out;
    while (q.next()) out << q.value(field).toString();
    return out;
}

}  // namespace

void TestMessaging::taskForm_saveRefusesAnIncompleteTask_data()
{
    // Each row names the column that is emptied, whether the task is new or a stored one, and the
    // refusal that must follow. The state is checked in both cases with texts that differ by a
    // blank, so the two checks are separate ones.
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("message");
    QTest::newRow("customer kind") << "MUSTERITURU" << true << QStringLiteral("Müşteri Türü Boş Olamaz.");
    QTest::newRow("title") << "CARIUNVAN" << true << QStringLiteral("Cari Ünvan Boş Olamaz.");
    QTest::newRow("state, new") << "DURUMU" << true << QStringLiteral("Durumu Boş Olamaz.");
    QTest::newRow("state, change") << "DURUMU" << false << QStringLiteral("Durumu  Boş Olamaz.");
    QTest::newRow("date, change") << "ISLEMTARIHI" << false << QStringLiteral("İşlem Tarihi Boş Olamaz.");
}

void TestMessaging::taskForm_saveRefusesAnIncompleteTask()
{
    QFETCH(QString, column);
    QFETCH(bool, isNew);
    QFETCH(QString, message);
    Desk d;
    // One stored task exists in each case. It is the one that is changed in the rows for a change,
    // and its count shows at the end that nothing was added.
    const qint64 stored = addTask(d.t.db(), d.session.ctx.aktifsirketkodu);
    TaskBook book(d.t.db(), d.session.ctx, shell::Rights::full());
    // A new task comes with its defaults filled in, a stored one with the values of addTask. In
    // both cases a single column is then missing.
    columns::RecordValues task = isNew ? book.newTask() : *book.read(stored);
    // A new task has no title yet and would be refused for that. The title is set first and the
    // tested column blanked after it, so in the "title" row the blank wins.
    task.set(QStringLiteral("CARIUNVAN"), QStringLiteral("ÖZ TİCARET"));
    task.set(column, QVariant());
    const shell::RecordOutcome r = book.save(task);
    QVERIFY(!r.done());
    QCOMPARE(r.message, message);
    // The outcome names the column besides the text, which lets a form tell which box the refusal
    // is about.
    QCOMPARE(r.field, column);
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select count(*) from GOREVLER")), QStringList{QStringLiteral("1")});
}

void TestMessaging::taskForm_changeRefusals_data()
{
    // The columns are the task's lock, the rights that are withheld, and the refusal; an empty
    // message means the change is allowed. The first row withholds both rights and expects the
    // text about the lock, so the lock is looked at before the right to change.
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("locked, no full rights, before the change right")
        << "E" << QStringList{"TAMYETKI", "DEGISTIRME"} << TaskBook::kRecordLocked;
    // Full rights open a locked task. Together with the last row it shows that the full right
    // matters only for a locked one.
    QTest::newRow("locked, full rights") << "E" << QStringList{} << QString();
    QTest::newRow("open, no change right") << "H" << QStringList{"DEGISTIRME"} << TaskBook::kNotAuthorised;
    QTest::newRow("open, change right") << "H" << QStringList{"TAMYETKI"} << QString();
}

void TestMessaging::taskForm_changeRefusals()
{
    QFETCH(QString, lock);
    QFETCH(QStringList, refused);
    QFETCH(QString, message);
    Desk d;
    shell::Rights rights = shell::Rights::full();
    // The rows name the rights by their column names, and the loops turn a name back into its
    // enumeration value by asking RightsService for the name of each right. "H" takes the right
    // away.
    for (const QString& r : refused)
        for (int i = 0; i < shell::kRightCount; ++i)
            if (shell::RightsService::columnName(static_cast<shell::Right>(i)) == r)
                rights.set(static_cast<shell::Right>(i), QStringLiteral("H"));
    TaskBook book(d.t.db(), d.session.ctx, rights);
    // The lock is the sole value needed: mayChange decides from it and from the rights, without
    // reading the stored row.
    columns::RecordValues task;
    task.set(QStringLiteral("KILIT"), lock);
    QCOMPARE(book.mayChange(task), message);
}

void TestMessaging::taskForm_lockedTaskRefusedByChangeWithoutFullRights()
{
    Desk d;
    addTask(d.t.db(), d.session.ctx.aktifsirketkodu, {{QStringLiteral("KILIT"), QStringLiteral("E")}});
    // Granted before the window is built, so that it starts with these rights: all of them except
    // the full one.
    test::grantRights(d.t.db(), QStringLiteral("gorev"), test::rightsWithout({shell::Right::TAMYETKI}));
    Tfrm_gorevformu w(d.session, d.messages);
    // The window was made without the opener, so the step that loads the list and puts it in its
    // first state is called by hand.
    w.FormShow();
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(d.messages.last(), QStringLiteral("Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Bu "
                                               "Modülde Tam Yetki Sahibi Yetkilidir."));
    // The refused press must leave the boxes closed, or the user could type into a task that can't
    // be saved.
    QVERIFY(w.isRecordLocked());

    // An open task given by someone else: only the result may be changed.
    const qint64 other = addTask(
        d.t.db(), d.session.ctx.aktifsirketkodu,
        {{QStringLiteral("PERSONELKODU"), QStringLiteral("3")}, {QStringLiteral("ISIVERENKODU"), QStringLiteral("9")}});
    // The second task was added behind the window's back, so the list has to be read again before
    // it can be found in it.
    w.ListeyiGuncelle1Click();
    QVERIFY(w.dataset().locate(QStringLiteral("KAYITNO"), other));
    // The first press opens the task for change. The customer's and the assignment's groups stay
    // closed because the current user is neither the giver, code 9, nor bound to more than the
    // result.
    QVERIFY(w.btn_degistirClick());
    QVERIFY(!w.grp_musteri->isEnabled());
    QVERIFY(!w.grp_atama->isEnabled());
    QVERIFY(w.grp_sonuc->isEnabled());
    // Typed through the editor itself, as a user would, so that the second press reads the value
    // from the box and writes it.
    qobject_cast<QComboBox*>(w.editor(QStringLiteral("SONUC")))->setCurrentText(QStringLiteral("YAPILDI"));
    // The second press saves, with the checks of "Kaydet".
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select SONUC from GOREVLER where KAYITNO = %1").arg(other)),
             QStringList{QStringLiteral("YAPILDI")});
}

void TestMessaging::taskForm_listShowsOwnTasksOnlyUnderKendiKaydiniGor()
{
    Desk d;
    const QString company = d.session.ctx.aktifsirketkodu;
    // Three tasks, each differing in one respect: the user's own, one for staff member 99, and one
    // in another company that does carry the user's code. The last shows that the company is
    // filtered apart from the person.
    addTask(d.t.db(), company,
            {{QStringLiteral("PERSONELKODU"), d.session.ctx.kullanicikodu},
             {QStringLiteral("CARIUNVAN"), QStringLiteral("BENİM")}});
    addTask(d.t.db(), company,
            {{QStringLiteral("PERSONELKODU"), QStringLiteral("99")},
             {QStringLiteral("CARIUNVAN"), QStringLiteral("BAŞKASININ")}});
    addTask(d.t.db(), QStringLiteral("DIGER"),
            {{QStringLiteral("PERSONELKODU"), d.session.ctx.kullanicikodu},
             {QStringLiteral("CARIUNVAN"), QStringLiteral("ÖTEKİ ŞİRKET")}});
    // "E" in KENDIKAYDINIGOR limits the list to the user's own tasks, so this right narrows where
    // others widen. Both settings are written out because full rights alone don't tell which of
    // them holds.
    shell::Rights own = shell::Rights::full();
    own.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    shell::Rights all = shell::Rights::full();
    all.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("H"));
    QCOMPARE(listed(d.t.db(), TaskBook(d.t.db(), d.session.ctx, own).list(), QStringLiteral("CARIUNVAN")),
             QStringList{QStringLiteral("BENİM")});
    QCOMPARE(listed(d.t.db(), TaskBook(d.t.db(), d.session.ctx, all).list(), QStringLiteral("CARIUNVAN")),
             (QStringList{QStringLiteral("BAŞKASININ"), QStringLiteral("BENİM")}));
    // The filter is applied on top of the company and the right. A name nobody has must give an
    // empty list, not the unfiltered one.
    TaskFilter f;
    f.personeladi = QStringLiteral("yok");
    QVERIFY(listed(d.t.db(), TaskBook(d.t.db(), d.session.ctx, all).list(f), QStringLiteral("CARIUNVAN")).isEmpty());
}

void TestMessaging::taskForm_lockAllLeavesOtherCompaniesUntouched()
{
    Desk d;
    // A task whose lock is NULL, beside one with "H". Both have to be locked, which a condition
    // comparing KILIT with 'H' alone would miss.
    addTask(d.t.db(), d.session.ctx.aktifsirketkodu, {{QStringLiteral("KILIT"), QVariant()}});
    addTask(d.t.db(), d.session.ctx.aktifsirketkodu);
    addTask(d.t.db(), QStringLiteral("DIGER"));
    TaskBook book(d.t.db(), d.session.ctx, shell::Rights::full());
    // The number returned is that of the rows changed: two, with the other company's task not
    // counted.
    QCOMPARE(book.lockAll(), 2);
    // Whatever the book left uncommitted is dropped here, so the rows read next are the ones that
    // were stored for good.
    d.t.db().defaultTransaction().rollbackWrites();
    // In SQL a text joined with NULL is NULL, so a task whose lock stayed unset would show up here
    // as "<null>" and not as a company with an empty lock.
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select SIRKETKODU || ':' || KILIT from GOREVLER order by KAYITNO")),
             (QStringList{d.session.ctx.aktifsirketkodu + QStringLiteral(":E"),
                          d.session.ctx.aktifsirketkodu + QStringLiteral(":E"), QStringLiteral("DIGER:H")}));
}

void TestMessaging::taskForm_copyOfALockedTaskKeepsItsLockWriterAndDates()
{
    Desk d;
    const qint64 source =
        addTask(d.t.db(), d.session.ctx.aktifsirketkodu, {{QStringLiteral("KILIT"), QStringLiteral("E")}});
    TaskBook book(d.t.db(), d.session.ctx, shell::Rights::full());
    const shell::RecordOutcome copied = book.copy(source);
    QVERIFY(copied.done());
    QCOMPARE(copied.message, TaskBook::kCopied);
    QVERIFY(copied.key != source);
    d.t.db().defaultTransaction().rollbackWrites();
    // The copy has to be equal in all values: the lock "E", the writer "ayse" and the three dates
    // of the source. It is not stamped with today's date or the current user, as a new task would
    // be.
    columns::RecordValues a = *book.read(source);
    columns::RecordValues b = *book.read(copied.key);
    a.key = b.key = 0;
    QCOMPARE(b.values, a.values);

    // A copy makes a new record, so it needs the right for new records, even when the user may do
    // everything else.
    shell::Rights noNew = shell::Rights::full();
    noNew.set(shell::Right::YENIKAYIT, QStringLiteral("H"));
    QCOMPARE(TaskBook(d.t.db(), d.session.ctx, noNew).copy(source).message,
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)"));
}

void TestMessaging::taskForm_reimportSkipsRowsAlreadyTaken()
{
    Desk d;
    // The export's layout: a header row, then column 1 the key and 2 … 32 the table's columns.
    const QList<columns::TableColumn>& cols = taskRecords().columns();
    // The heading row has text in all of its 33 cells, the key's included. The import must pass
    // over it and not try to read it as a task.
    QList<QVariantList> sheet{QVariantList(33, QStringLiteral("başlık"))};
    for (int n = 1; n <= 2; ++n) {
        QVariantList row(33);
        // The key is a floating-point number because sheets hold their numbers that way. 101.0 and
        // 102.0 have to be stored as the original keys 101 and 102.
        row[0] = 100.0 + n;
        // c counts the sheet's columns from 1. Column c is therefore cell c - 1 of the row and, as
        // the key takes the first column, entry c - 2 of the table's columns: for c = 2 that is
        // cell 1 and column 0.
        for (int c = 2; c <= 32; ++c) {
            const columns::TableColumn& col = cols[c - 2];
            // Dates are written as texts in the Turkish form, "01.03.2026" and "02.03.2026".
            // Columns that are neither dates nor texts stay empty cells.
            if (col.type == columns::ColumnType::Date)
                row[c - 1] = QStringLiteral("0%1.03.2026").arg(n);
            else if (col.type == columns::ColumnType::Text)
                row[c - 1] = QStringLiteral("%1").arg(n);
        }
        // Cell 9 is the sheet's tenth column, the staff name. It gets a text of its own because it
        // takes part in recognising a row that was imported before.
        row[9] = QStringLiteral("Personel %1").arg(n);
        sheet << row;
    }
    sheet << QVariantList(33);  // an empty row ends nothing but is skipped
    TaskBook book(d.t.db(), d.session.ctx, shell::Rights::full());
    // The same sheet is read twice. The second run finds both rows and takes none, so a user who
    // imports an export again gets no duplicates.
    QCOMPARE(book.import(sheet, false), 2);
    QCOMPARE(book.import(sheet, false), 0);
    // The company is the current user's and the document kind is "GÖREV", whatever the sheet says
    // in those columns. The original key is cast to an integer so that it prints without decimals.
    QCOMPARE(selectColumn(d.t.db(),
                          QStringLiteral(
                              "select SIRKETKODU || '|' || cast(ORJINALKAYITNO as integer) || '|' || EVRAKKAYITTURU || "
                              "'|' || PERSONELADI from GOREVLER order by ORJINALKAYITNO")),
             (QStringList{d.session.ctx.aktifsirketkodu + QStringLiteral("|101|GÖREV|Personel 1"),
                          d.session.ctx.aktifsirketkodu + QStringLiteral("|102|GÖREV|Personel 2")}));
    // Rows taken over by the current user ("Görev Al") carry another staff
    // name: the sheet's rows no longer match them and are taken again.
    Desk other;
    other.session.ctx.adsoyad = QStringLiteral("Mehmet Yılmaz");
    TaskBook takeOver(other.t.db(), other.session.ctx, shell::Rights::full());
    // With the second argument true the tasks are given to the current user: both rows get his
    // full name in place of the sheet's staff names.
    QCOMPARE(takeOver.import(sheet, true), 2);
    QCOMPARE(selectColumn(other.t.db(), QStringLiteral("select distinct PERSONELADI from GOREVLER")),
             QStringList{QStringLiteral("Mehmet Yılmaz")});
    QCOMPARE(takeOver.import(sheet, false), 2);
}

void TestMessaging::taskForm_mailAndSmsGoToTheSharedDialogs()
{
    Desk d;
    addTask(d.t.db(), d.session.ctx.aktifsirketkodu,
            {{QStringLiteral("MUSTERICEPTEL"), QStringLiteral("05321234567")},
             {QStringLiteral("PERSONELADI"), QStringLiteral("Ayşe Kaya")},
             {QStringLiteral("ISTURU"), QStringLiteral("SERVİS")}});
    test::grantRights(d.t.db(), QStringLiteral("gorev"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    // Filled by the handler's later calls. The task form opens the two dialogs through the same
    // opener, so the handler is entered again while its first call is still running.
    QStringList sms, mail;
    opener.setShower([&](QDialog& w) {
        if (auto* form = qobject_cast<Tfrm_gorevformu*>(&w)) {
            form->FormShow();
            QCOMPARE(form->windowTitle(),
                     QStringLiteral("GÖREV FORMU             N O R E L S A             ŞİRKET : ") +
                         d.session.ctx.aktifsirketkodu);
            // Locked, the listed task's messages and copy stay at hand.
            QVERIFY(form->isRecordLocked());
            // These buttons act on the listed task without changing it, so they must work while
            // the boxes are locked.
            for (QPushButton* b : {form->btn_smsgonder, form->btn_mail, form->SpeedButton3}) QVERIFY(b->isEnabled());
            QVERIFY(form->btn_smsgonderClick());
            QVERIFY(form->btn_mailClick());
        } else if (auto* s = qobject_cast<Tfrm_smsgonderme*>(&w)) {
            sms << s->edt_cepnolari->text() << s->Memo3->toPlainText();
        } else if (auto* m = qobject_cast<Tfrm_emailgonderme*>(&w)) {
            mail << m->Edit6->text() << m->Memo2->toPlainText();
        }
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_gorevformu"))),
             shell::ModuleOpener::Outcome::Opened);
    // The number is the customer's mobile as stored, and the text is a greeting with his title. No
    // signature follows, since this folder holds no SMS settings file.
    QCOMPARE(sms, (QStringList{QStringLiteral("05321234567"), QStringLiteral("Sayin ÖZ TİCARET")}));
    QCOMPARE(mail.value(0), QStringLiteral("GOREV BILGISI-ÖZ TİCARET"));
    // The mail's body is a fixed form of 14 lines. The test looks at the lines whose content it
    // can tell from addTask's values, and the count notices any line that is added or lost.
    const QStringList body = mail.value(1).split(QLatin1Char('\n'));
    QCOMPARE(body.size(), 14);
    QCOMPARE(body.at(0), QStringLiteral("GOREV BILGISI"));
    // The rule under the heading is 23 times a hyphen and a blank, plus one more blank at the end.
    QCOMPARE(body.at(1), QStringLiteral("- ").repeated(23) + QLatin1Char(' '));
    QCOMPARE(body.at(2), QStringLiteral("Kayit Tarihi : 01.03.2026"));
    QCOMPARE(body.at(7), QStringLiteral("İs Tanımı : SERVİS"));
    QCOMPARE(body.at(11), QStringLiteral("Personel Adı : Ayşe Kaya"));
    // The entry date is written as a day and the processing date with its time down to the second,
    // both in Turkish form.
    QCOMPARE(body.at(12), QStringLiteral("Islem Tarihi : 02.03.2026 10:30:00"));
    QCOMPARE(body.at(13), QStringLiteral("Sonuc : YAPILMADI"));
}

namespace {

/// A second user of the installation, code 4.
shell::LoginContext colleague(const shell::LoginContext& base)
{
    // The company, the folder and the rest stay those of the base login. Only the code and the
    // name change, so that the two users meet in the same company's messages.
    shell::LoginContext b = base;
    b.kullanicikodu = QStringLiteral("4");
    b.kullanici = QStringLiteral("veli");
    return b;
}

}  // namespace

void TestMessaging::messages_sentMessagePopsUpAtTheRecipientAndIsMarkedReadByThePopUp()
{
    Desk d;
    shell::Session b{d.t.db(), colleague(d.session.ctx)};
    RecordedMessages bMessages;
    // The recipient's window, working on a session of its own but on the same database. Its
    // messages are kept apart so that the sender's refusals can't be mixed up with them.
    Tfrm_mesajlar3 inbox(b, bMessages);
    QList<Tfrm_mesajuyari*> shown;
    // Pop-ups are handed to this function in place of being shown. The test keeps the pointers in
    // order to look at them and to run their timers by hand.
    inbox.showPopup = [&shown](Tfrm_mesajuyari& p) { shown << &p; };
    // The window announces messages newer than its last check. Setting that a minute back makes
    // sure a message sent within the same second still counts as new.
    inbox.setLastCheck(QDateTime::currentDateTime().addSecs(-60));

    Tfrm_mesajlar3 a(d.session, d.messages);
    a.Memo1->setPlainText(QStringLiteral("merhaba"));
    // Nobody was chosen yet, so there is nothing to store the message under.
    QVERIFY(!a.sendClick());
    QCOMPARE(d.messages.last(), UserMessages::kNoRecipient);
    // A recipient's name wider than the name columns is refused, never stored cut; the text stays.
    const QString longName = QStringLiteral("Ayşe Gül Karadenizli Öztürkoğlu");
    // The name has 30 characters, more than the columns hold. Cut short it would no longer be the
    // name of the user it belongs to, so it is refused whole and quoted in the message.
    a.chooseUser(QStringLiteral("4"), longName);
    QVERIFY(!a.sendClick());
    QCOMPARE(d.messages.last(), UserMessages::kNameTooLong + longName);
    QCOMPARE(a.Memo1->toPlainText(), QStringLiteral("merhaba"));
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select count(*) from MESAJLAR2")), QStringList{"0"});
    a.chooseUser(QStringLiteral("4"), QStringLiteral("veli"));
    QVERIFY(a.sendClick());
    // The box is emptied only after a successful send. After the refusal above, the text was still
    // there for a second try.
    QVERIFY(a.Memo1->toPlainText().isEmpty());
    // Each message is stored twice, in MESAJLAR for the recipient and in MESAJLAR2 for the sender,
    // so that either can delete his own. Right after sending the two rows must be alike, with
    // "Hayır" for not read.
    const QString copies = QStringLiteral("select ATANADI || '>' || ALANADI || ':' || SONUC || ':' || KONU from %1");
    QCOMPARE(selectColumn(d.t.db(), copies.arg(QStringLiteral("MESAJLAR"))),
             QStringList{d.session.ctx.kullanici + QStringLiteral(">veli:Hayır:merhaba")});
    QCOMPARE(selectColumn(d.t.db(), copies.arg(QStringLiteral("MESAJLAR2"))),
             selectColumn(d.t.db(), copies.arg(QStringLiteral("MESAJLAR"))));

    QCOMPARE(inbox.mesajkontrolet().size(), 1);
    QCOMPARE(shown.size(), 1);
    // The title counts the messages and names their sender, and the body shows the text below a
    // fixed heading.
    QCOMPARE(shown[0]->windowTitle(), QStringLiteral("1 Yeni Mesaj( %1 )").arg(d.session.ctx.kullanici));
    QCOMPARE(shown[0]->text(), QStringLiteral("Son Gelen Mesaj :\n \nmerhaba"));
    // The pop-up runs for six seconds. When that time is up it marks its message as read, which
    // the test brings about further down by calling the timer's slot.
    QCOMPARE(shown[0]->Timer1->interval(), 6000);
    QVERIFY(shown[0]->Timer1->isActive());
    QVERIFY(!inbox.lst_yenigonderenler->isHidden());
    // The same message does not pop up again.
    QVERIFY(inbox.mesajkontrolet().isEmpty());
    // The sender sees the state of his message in his own conversation: not read, as the pop-up
    // has not yet run out.
    QCOMPARE(a.shownConversation().value(0).read, UserMessages::kNotRead);
    shown[0]->Timer1Timer();
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select SONUC from MESAJLAR")), QStringList{QStringLiteral("Evet")});
    // The sender's next poll reads the conversation again, now that it changed.
    a.mesajkontrolet();
    QCOMPARE(a.shownConversation().value(0).read, UserMessages::kRead);

    // Two messages between two polls: two pop-ups, each marking its own.
    shown.clear();
    // The two are dated one and two seconds ahead. That puts them after the recipient's last check
    // and fixes their order, which two sends in the same second would leave open.
    UserMessages(d.t.db(), d.session.ctx)
        .send(QStringLiteral("4"), QStringLiteral("veli"), QStringLiteral("bir"),
              QDateTime::currentDateTime().addSecs(1));
    UserMessages(d.t.db(), d.session.ctx)
        .send(QStringLiteral("4"), QStringLiteral("veli"), QStringLiteral("iki"),
              QDateTime::currentDateTime().addSecs(2));
    QCOMPARE(inbox.mesajkontrolet().size(), 2);
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0]->text().endsWith(QStringLiteral("bir")));
    QVERIFY(shown[1]->text().endsWith(QStringLiteral("iki")));
    // Closing a pop-up counts as reading its message, and that message only: the later one, "iki",
    // turns to "Evet" while "bir" stays unread.
    shown[1]->reject();  // closed by hand
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select SONUC from MESAJLAR order by KAYITNO")),
             (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("Evet")}));
}

void TestMessaging::messages_onlyTheRecipientMarksOrDeletesAMessage()
{
    Desk d;
    UserMessages a(d.t.db(), d.session.ctx);
    UserMessages b(d.t.db(), colleague(d.session.ctx));
    const qint64 toB = a.send(QStringLiteral("4"), QStringLiteral("veli"), QStringLiteral("a'dan b'ye"));
    // The sender owns neither the read mark nor the recipient's copy, so both calls refuse by
    // returning false and leave the row as it was.
    QVERIFY(!a.markRead(toB));
    QVERIFY(!a.remove(toB));
    // Gives each sender's code with his name, which is what the list of new senders needs to open
    // the right conversation.
    QCOMPARE(b.unreadSenders(),
             (QList<QPair<QString, QString>>{{d.session.ctx.kullanicikodu, d.session.ctx.kullanici}}));
    // The same message is seen from both sides. Each user asks with the other's code, and the
    // direction doesn't matter for what belongs to the conversation.
    QCOMPARE(b.conversation(d.session.ctx.kullanicikodu).size(), 1);
    QCOMPARE(a.conversation(QStringLiteral("4")).size(), 1);
    QVERIFY(b.markRead(toB));
    QVERIFY(b.unreadSenders().isEmpty());
    QCOMPARE(a.report(QDate::currentDate(), QDate::currentDate()).size(), 1);
    // An empty end date leaves the range open, but it starts tomorrow and so finds nothing. With
    // both dates set to today the message is found, although it carries a time of day.
    QVERIFY(a.report(QDate::currentDate().addDays(1), {}).isEmpty());
    QVERIFY(b.remove(toB));
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select count(*) from MESAJLAR")), QStringList{QStringLiteral("0")});
    // The sender's copy stays.
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select count(*) from MESAJLAR2")),
             QStringList{QStringLiteral("1")});
    // Under the main menu's parameter 33 a sent message also shows on the online monitor.
    QVERIFY(shell::WindowParameters(d.t.db(), d.t.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), d.messages));
    Query::exec(d.t.db(), d.t.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '33-'"));
    // Committed before the next send, so that the parameter is in force for whichever transaction
    // the message book reads it in.
    d.t.db().defaultTransaction().commitWrites();
    const qint64 watched = a.send(QStringLiteral("4"), QStringLiteral("veli"), QStringLiteral("izlenen"));
    // The row is filed under the pseudo company "ONLINE" with the message's own key, and the
    // sentence names both users but leaves out the message's text.
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select sirketkodu || '|' || evrakturu || '|' || "
                                                   "cast(evrakkayitno as integer) || '|' || aciklama1 || '|' || "
                                                   "kullanici from aciklamalar")),
             QStringList{QStringLiteral("ONLINE|MESAJ|%1|%2 Kullanıcısından veli Kullanıcısına Mesaj Atıldı.|%2")
                             .arg(watched)
                             .arg(d.session.ctx.kullanici)});
}

void TestMessaging::messages_oneWindowThatKeepsPollingWhenClosed()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("mesaj"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QList<QDialog*> windows;
    // The handler only collects the windows, without showing them.
    opener.setShower([&windows](QDialog& w) { windows << &w; });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(windows.size(), 2);
    // The second opening gives the same object again. Were a new window built each time, each
    // would run its own timer and announce the same message.
    QCOMPARE(windows[0], windows[1]);
    auto* w = qobject_cast<Tfrm_mesajlar3*>(windows[0]);
    QVERIFY(w);
    // The window is visible although the handler did not show it: this one brings itself up and
    // stays open beside the program's other windows.
    QVERIFY(w->isVisible());
    // The menu's commands with their keys: "Gönder" sends to the chosen user, "Kapat" closes.
    QStringList items;
    // Texts and keys are compared together and in order, because the lines below trigger the
    // entries by their position.
    for (QAction* a : w->menu->actions()) items << a->text() + QLatin1Char('|') + a->shortcut().toString();
    QCOMPARE(items, (QStringList{QStringLiteral("Gönder|F5"), QStringLiteral("Sil|Ctrl+Del"),
                                 QStringLiteral("Kapat|Ctrl+K")}));
    w->chooseUser(QStringLiteral("4"), QStringLiteral("veli"));
    w->Memo1->setPlainText(QStringLiteral("menüden"));
    w->menu->actions().at(0)->trigger();
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select KONU from MESAJLAR")),
             QStringList{QStringLiteral("menüden")});
    w->menu->actions().at(2)->trigger();
    // Closing may be finished only by events that are still waiting, so these are worked off
    // before the window is looked at.
    QApplication::processEvents();
    QVERIFY(!w->isVisible());
    // The timer has to outlive the closing, or messages would be announced only while the window
    // is open.
    QVERIFY(w->Timer1->isActive());
}

// The messages' "Saat" read "14:30:25": a time with its seconds, where every
// other time of the program reads "14:30".
void TestMessaging::messages_listTheirTimesAsHoursAndMinutes()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("mesaj"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QDialog* opened = nullptr;
    opener.setShower([&opened](QDialog& w) {
        opened = &w;
        w.show();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    auto* w = qobject_cast<Tfrm_mesajlar3*>(opened);
    QVERIFY(w);
    // Keeps pop-ups from being shown during the test; the message itself is listed all the same.
    w->showPopup = [](Tfrm_mesajuyari&) {};
    shell::Session b{d.t.db(), colleague(d.session.ctx)};
    RecordedMessages bMessages;
    // The colleague writes from a window of his own that is not shown. Going through the real send
    // stores both copies, so the conversation is built as in daily use.
    Tfrm_mesajlar3 sender(b, bMessages);
    sender.chooseUser(d.session.ctx.kullanicikodu, d.session.ctx.kullanici);
    sender.Memo1->setPlainText(QStringLiteral("merhaba"));
    QVERIFY(sender.sendClick());
    // Sent at 14:30:25 whenever the test runs.
    const QDateTime sent(QDate::currentDate(), QTime(14, 30, 25));
    // The stored time is overwritten with one that has seconds, since the time of a message sent
    // just now could not be foretold.
    Query::exec(d.t.db(), d.t.db().defaultTransaction(), QStringLiteral("update MESAJLAR set SAAT = :saat"),
                {{QStringLiteral("saat"), sent}});
    d.t.db().defaultTransaction().commitWrites();
    // Chosen after the update, because choosing the user is what reads his conversation. Column 3
    // of the grid is the time.
    w->chooseUser(b.ctx.kullanicikodu, b.ctx.kullanici);
    QCOMPARE(w->grd_mesajlar->rowCount(), 1);
    QCOMPARE(w->grd_mesajlar->item(0, 3)->text(), QStringLiteral("14:30"));
    // The report lists it so too.
    w->edt_tarih1->setText(displayformat::formatDate(sent.date()));
    w->edt_tarih2->setText(displayformat::formatDate(sent.date()));
    w->listeleClick();
    QCOMPARE(w->grd_rapor->rowCount(), 1);
    QCOMPARE(w->grd_rapor->item(0, 1)->text(), QStringLiteral("14:30"));
}

// The users list and the list of users with unread messages stood beside
// the headed conversation grid without a word over them.
void TestMessaging::messages_theListsOfNamesAreHeaded()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("mesaj"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QDialog* opened = nullptr;
    opener.setShower([&opened](QDialog& w) {
        opened = &w;
        w.show();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    auto* w = qobject_cast<Tfrm_mesajlar3*>(opened);
    QVERIFY(w);
    w->showPopup = [](Tfrm_mesajuyari&) {};
    // The heading over a list: a label of its own box, above it and across it.
    const auto headingOver = [](QListWidget* list) {
        for (QLabel* label : list->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect l = label->geometry();
            const QRect g = list->geometry();
            if (label->isVisible() && l.bottom() <= g.top() && l.left() < g.right() && l.right() > g.left())
                return label->text();
        }
        return QString();
    };

    // A message from a colleague brings the list of its senders.
    w->setLastCheck(QDateTime::currentDateTime().addSecs(-60));
    shell::Session b{d.t.db(), colleague(d.session.ctx)};
    RecordedMessages bMessages;
    Tfrm_mesajlar3 sender(b, bMessages);
    sender.chooseUser(d.session.ctx.kullanicikodu, d.session.ctx.kullanici);
    sender.Memo1->setPlainText(QStringLiteral("merhaba"));
    QVERIFY(sender.sendClick());
    w->mesajkontrolet();
    // Positions are set when the layout has run, and that happens in the event loop. Before this
    // call the lists might still have the places they had while one of them was hidden.
    QApplication::processEvents();

    // Both lists get the same checks. The heading also serves as the text of the failure, so that
    // it is clear which list was meant.
    const struct {
        QListWidget* list;
        QString heading;
    } lists[] = {{w->lst_kullanicilar, QStringLiteral("Kullanıcılar")},
                 {w->lst_yenigonderenler, QStringLiteral("Yeni Mesaj Gönderenler")}};
    for (const auto& [list, heading] : lists) {
        QVERIFY2(list->isVisible(), qPrintable(heading));
        QCOMPARE(headingOver(list), heading);
    }
    // Without unread messages the senders' list goes with its heading.
    const auto* senders = w->findChild<QWidget*>(QStringLiteral("lst_yenigonderenler_kutu"));
    QVERIFY(senders && senders->isVisible());
    // All messages are marked as read behind the window's back and committed; the next poll has to
    // find no unread sender left.
    Query::exec(d.t.db(), d.t.db().defaultTransaction(), QStringLiteral("update MESAJLAR set SONUC = 'Evet'"));
    d.t.db().defaultTransaction().commitWrites();
    w->mesajkontrolet();
    QVERIFY(!senders->isVisible());
}

// The task form's "..." buttons beside "Cari Kod", "İşi Veren" and
// "Personel" were as wide as "SMS Gönder" and took half of their boxes' room.
void TestMessaging::taskForm_theDotsButtonsLeaveTheirBoxesTheRoom()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("gorev"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QStringList wide;
    int buttons = 0;
    opener.setShower([&](QDialog& w) {
        auto* form = qobject_cast<Tfrm_gorevformu*>(&w);
        QVERIFY(form);
        // Shown and laid out for real, because a button has its final width only after the layout
        // has run.
        form->show();
        QApplication::processEvents();
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (!b->isVisible() || b->text() != QLatin1String("...")) continue;
            ++buttons;
            // A button may be as wide as its three dots plus 20 pixels for its frame. Measuring
            // with the button's own font keeps the limit right on computers with larger letters.
            if (b->width() > b->fontMetrics().horizontalAdvance(b->text()) + 20)
                wide << QStringLiteral("%1 %2 px").arg(b->objectName()).arg(b->width());
        }
        form->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_gorevformu"))),
             shell::ModuleOpener::Outcome::Opened);
    // The form has at least the three buttons named above. Without this count a form whose buttons
    // had another text would pass with nothing measured.
    QVERIFY(buttons >= 3);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QStringLiteral(", "))));
}

// The message window polls on while closed; a poll that failed showed its
// box and the timer went on under it, one more box a poll, each an Esc.
void TestMessaging::messages_aFailedPollWaitsForItsBoxBeforeTheNext()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("mesaj"), shell::Rights::full());
    // The timer fires on while a box waits for the user: here, once per box.
    struct BoxesWithTheTimerUnder : RecordedMessages {
        // Called from within error(), that is, at the moment when a real box would be waiting for
        // the user and its event loop would let timers fire.
        std::function<void()> underTheBox;
        void error(const QString& text) override
        {
            // Recorded before the hook runs, so the size tested in the next line already includes
            // this box. The limit of 4 ends the nesting if the polls do pile up; the test then
            // fails on the count and not by running out of stack.
            RecordedMessages::error(text);
            if (underTheBox && shown.size() < 4) underTheBox();
        }
    } boxes;
    // The opener gets this recorder and not the desk's own, since the window takes its message
    // sink from the opener.
    shell::ModuleOpener opener(d.session, boxes);
    registerMessagingWindows(opener);
    QList<QDialog*> windows;
    opener.setShower([&windows](QDialog& w) { windows << &w; });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    auto* w = qobject_cast<Tfrm_mesajlar3*>(windows.value(0));
    QVERIFY(w);
    w->close();
    QVERIFY(w->Timer1->isActive());
    boxes.shown.clear();
    // The timer's timeout is a private signal that can't be emitted from outside, so it is called
    // by name. This runs the same slot as a real tick, without waiting for one.
    const auto fire = [w] { QMetaObject::invokeMethod(w->Timer1, "timeout"); };
    // A stopped timer wouldn't tick, so the hook fires only while it is active. The polling code
    // therefore passes by stopping its timer for as long as the box is up.
    boxes.underTheBox = [w, fire] {
        if (w->Timer1->isActive()) fire();
    };
    // From here on each query fails, which makes the next poll end in an error box.
    d.t.db().detach();
    fire();
    QCOMPARE(boxes.shown.size(), 1);
    // Once the box is closed the polling goes on.
    QVERIFY(w->Timer1->isActive());
}

void TestMessaging::messages_windowFollowsAChangeOfUser()
{
    Desk d;
    test::grantRights(d.t.db(), QStringLiteral("mesaj"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QList<QDialog*> windows;
    opener.setShower([&windows](QDialog& w) { windows << &w; });
    // A copy of the first login, taken because the session's own is overwritten further down and
    // is needed again at the end.
    const shell::LoginContext first = d.session.ctx;
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    auto* w = qobject_cast<Tfrm_mesajlar3*>(windows.last());
    QVERIFY(w);
    // QPointer turns to null when its object is deleted, so the list can show later that the first
    // user's pop-up is gone without touching freed memory.
    QList<QPointer<Tfrm_mesajuyari>> popups;
    w->showPopup = [&popups](Tfrm_mesajuyari& p) { popups << &p; };
    // The first user writes to veli and veli back: the first user's window pops up veli's and shows both.
    UserMessages(d.t.db(), first)
        .send(QStringLiteral("4"), QStringLiteral("veli"), QStringLiteral("mehmetten"),
              QDateTime::currentDateTime().addSecs(1));
    UserMessages(d.t.db(), colleague(first))
        .send(first.kullanicikodu, first.kullanici, QStringLiteral("veliden"), QDateTime::currentDateTime().addSecs(2));
    // Two messages were stored, but only veli's goes to the first user; his own message to veli
    // must not pop up at himself.
    QCOMPARE(w->mesajkontrolet().size(), 1);
    w->chooseUser(QStringLiteral("4"), QStringLiteral("veli"));
    QCOMPARE(w->shownConversation().size(), 2);

    // veli, with the messages right too, signs in on the same program ("Kullanıcı Değiştir" puts him
    // into the session's login).
    Query::exec(d.t.db(), d.t.db().defaultTransaction(),
                QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, FORMGIRISI) "
                               "values (gen_id(AUTOINCKULLANICILAR, 1), 4, 'mesaj', :s, 'E')"),
                {{QStringLiteral("s"), first.aktifsirketkodu}});
    d.t.db().defaultTransaction().commitWrites();
    // The window refers to the session and not to a copy of the login, so changing it here is what
    // the program's change of user looks like to the window.
    d.session.ctx = colleague(first);
    QCOMPARE(opener.open(QStringLiteral("Diğer/Mesaj")), shell::ModuleOpener::Outcome::Opened);
    // The same window is used again, so it is up to the window to throw away what belonged to the
    // first user.
    QCOMPARE(windows.last(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("My Mesaj - NORELSA Yazılım -  Kullanıcı : veli"));
    // Nothing of the first user's stays: his pop-up, his correspondent, his conversation.
    QVERIFY(popups.first().isNull());
    QVERIFY(w->lbl_kisi->text().isEmpty());
    // veli's own inbox.
    QCOMPARE(w->shownConversation().size(), 1);
    QCOMPARE(w->shownConversation().first().text, QStringLiteral("mehmetten"));
    w->Memo1->setPlainText(QStringLiteral("kime?"));
    // The correspondent of the first user must not be left behind as a hidden recipient, so
    // sending now is refused as on a fresh window.
    QVERIFY(!w->sendClick());
    QCOMPARE(d.messages.last(), UserMessages::kNoRecipient);
    // veli writes from his own name.
    w->chooseUser(first.kullanicikodu, first.kullanici);
    // The text refused above was still in the box and now goes out as "kime?", with veli as its
    // sender, as the third row of the query shows.
    QVERIFY(w->sendClick());
    QCOMPARE(selectColumn(d.t.db(), QStringLiteral("select ATANADI || '>' || ALANADI || ':' || KONU from MESAJLAR "
                                                   "order by KAYITNO")),
             (QStringList{first.kullanici + QStringLiteral(">veli:mehmetten"),
                          QStringLiteral("veli>") + first.kullanici + QStringLiteral(":veliden"),
                          QStringLiteral("veli>") + first.kullanici + QStringLiteral(":kime?")}));

    // The poll follows a change of user too, without the window being opened again.
    d.session.ctx = first;
    w->mesajkontrolet();
    QCOMPARE(w->windowTitle(), QStringLiteral("My Mesaj - NORELSA Yazılım -  Kullanıcı : ") + first.kullanici);
    QCOMPARE(w->shownConversation().size(), 2);  // his inbox: both of veli's
}

namespace {

/// A pseudo-terminal standing in for a modem: the dialer opens its slave
/// side as a serial port, the test reads and answers on the master side.
struct FakeModem {
    // -1 until the pseudo-terminal is open, so that the destructor closes only a descriptor that
    // exists.
    int master = -1;
    // The path of the slave side, which the dialer is given as its serial port. It stays empty
    // when a step of the setup fails, and the test checks that first.
    QString slave;
    FakeModem()
    {
        // O_NOCTTY keeps the terminal from becoming the test program's controlling terminal. The
        // slave side can't be opened before grantpt and unlockpt have both succeeded.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            slave = QString::fromLocal8Bit(ptsname(master));
        // Reading must not block: the test runs in the same thread as the dialer, which needs the
        // event loop to write its command.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~FakeModem()
    {
        if (master >= 0) ::close(master);
    }
    /// What the dialer wrote so far.
    QByteArray received()
    {
        // Reads until nothing is waiting; a non-blocking read then returns -1 and ends the loop.
        // Each call gives only the bytes that came since the last one, so callers add the pieces
        // up.
        QByteArray all;
        char buffer[256];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
        return all;
    }
    void say(const QByteArray& line) { QVERIFY(::write(master, line.constData(), line.size()) == line.size()); }
};

}  // namespace

void TestMessaging::modemDialer_dialsAndHangsUpByTheModemsAnswers_data()
{
    QTest::addColumn<bool>("voice");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("hungUp");
    // The modem's word decides what follows. For "busy" the dialer reports the reason, hangs up
    // and goes back to idle, and hungUp says that the hang-up command must then be seen on the
    // line.
    QTest::newRow("busy") << true << QByteArray("BUSY\r\n")
                          << QStringList{"Dialing", "Busy", "Disconnected: busy", "Idle - call deallocated"} << true;
    QTest::newRow("no carrier") << false << QByteArray("NO CARRIER\r\n")
                                << QStringList{"Dialing", "Disconnected: normal", "Idle - call deallocated"} << true;
    // The speed comes from the modem's answer. A connected call is left alone, so no hang-up is
    // expected here.
    QTest::newRow("connected") << false << QByteArray("CONNECT 9600\r\n") << QStringList{"Dialing", "Connected: 9600"}
                               << false;
    // A voice call ends for the modem with "OK" as soon as the number is dialled: the person takes
    // over with the handset. That counts as "Proceeding", not as a finished call.
    QTest::newRow("voice call handed over")
        << true << QByteArray("OK\r\n") << QStringList{"Dialing", "Proceeding"} << false;
}

void TestMessaging::modemDialer_dialsAndHangsUpByTheModemsAnswers()
{
    QFETCH(bool, voice);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, states);
    QFETCH(bool, hungUp);
    FakeModem modem;
    // Without a terminal pair the rest could only run into timeouts, so the test stops here.
    QVERIFY(!modem.slave.isEmpty());
    ModemDialer dialer(modem.slave);
    QVERIFY(dialer.isReady());
    dialer.setVoice(voice);
    QStringList seen;
    // Connected before dial, so that the first state, "Dialing", is not missed.
    connect(&dialer, &Dialer::stateText, this, [&seen](const QString& s) { seen << s; });
    QVERIFY(dialer.dial(QStringLiteral("9,0312 123 45 67")));
    QByteArray sent;
    // The bytes may arrive in several pieces, so each try adds what is new and looks at the end of
    // the whole. The carriage return closes the command, and only after it is the text complete.
    QTRY_VERIFY((sent += modem.received()).endsWith('\r'));
    // The blanks are taken out of the number, while the comma stays: in dial commands it is a
    // pause, here after the 9 for the outside line. A voice call is marked by the semicolon.
    QCOMPARE(sent, QByteArray("ATDT9,03121234567") + (voice ? ";" : "") + "\r");
    modem.say(answer);
    // The answer goes through the terminal and the dialer's notifier, so the states come in one by
    // one; the comparison is repeated until the whole list is there.
    QTRY_COMPARE(seen, states);
    if (hungUp) QTRY_VERIFY((sent += modem.received()).contains("ATH\r"));
}

void TestMessaging::dialer_refusesANumberThatCarriesACommand_data()
{
    // A number may hold digits, blanks, a comma, "+", "*" and "#", as the first two rows show.
    // Letters, line ends and an empty text are refused.
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dialable");
    QTest::newRow("grouped") << "9,0312 123 45 67" << true;
    QTest::newRow("extension") << "+90312*12#" << true;
    // The carriage return would end the dial command after 123, and the modem would carry out
    // "ATZ" as a command of its own.
    QTest::newRow("line end and a command") << "123\rATZ" << false;
    QTest::newRow("letters") << "0312-ABC" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMessaging::dialer_refusesANumberThatCarriesACommand()
{
    QFETCH(QString, number);
    QFETCH(bool, dialable);
    QCOMPARE(Dialer::isDialable(number), dialable);
}

void TestMessaging::telLinkDialer_handsTheNumberToTheDesktop()
{
    QList<QUrl> opened;
    // The function takes the place of the desktop's link handler: it records the address and
    // returns true, as if a telephone program had taken it. The window owns the dialer from the
    // unique_ptr below on; the raw pointer isn't used after that.
    auto* dialer = new TelLinkDialer([&opened](const QUrl& u) {
        opened << u;
        return true;
    });
    TfrmTAPICall window{std::unique_ptr<Dialer>(dialer)};
    window.Edit1->setText(QStringLiteral("9,0312 123 45 67"));
    window.BitBtn1Click();
    // The blanks go, and so does the "9," for the outside line: that prefix belongs to the modem's
    // telephone line and means nothing to a program on the desktop.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("tel:03121234567"))});
    // One button is open at a time in this window: after dialling it is the one for hanging up,
    // and after that the one for dialling again.
    QVERIFY(window.BitBtn2->isEnabled());
    QCOMPARE(window.Memo1->toPlainText(), QStringLiteral("Dialing"));
    window.BitBtn2Click();
    QVERIFY(window.BitBtn1->isEnabled());
    // Without a modem named in the settings the dialer is the tel: hand-off.
    QTemporaryDir folder;
    // The dialer made here lives until the end of the statement, long enough for the cast that
    // looks at its class.
    QVERIFY(qobject_cast<TelLinkDialer*>(makeDialer(folder.path(), {}).get()));
}

// ---- The SMS program ----

void TestMessaging::bulkMessage_carriesSalutationTextAndBalanceAsTheOperatorTakesIt_data()
{
    // relay chooses between the two forms of the text, and the other two columns switch its
    // optional parts on. The blanks in the expected texts are part of the form and are compared as
    // they stand.
    QTest::addColumn<bool>("relay");
    QTest::addColumn<bool>("salutation");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QString>("expected");
    // The XML form joins its parts with fixed blanks, whether they are there or not: without a
    // salutation the text starts with a blank, and without a balance it ends with two.
    QTest::newRow("xml, bare") << false << false << false << QStringLiteral(" Test  ");
    QTest::newRow("xml, both") << false << true << true << QStringLiteral("Sayın Ali Ltd Test  Bakiyeniz : 1234,50 B");
    // The relay form drops the blank in front when there is no salutation and closes the text with
    // a bar.
    QTest::newRow("relay, bare") << true << false << false << QStringLiteral("Test |");
    QTest::newRow("relay, salutation") << true << true << false << QStringLiteral("Sayın Ali Ltd Test |");
    QTest::newRow("relay, both") << true << true << true
                                 << QStringLiteral("Sayın Ali Ltd Test  Bakiyeniz : 1234,50 B|");
}

void TestMessaging::bulkMessage_carriesSalutationTextAndBalanceAsTheOperatorTakesIt()
{
    QFETCH(bool, relay);
    QFETCH(bool, salutation);
    QFETCH(bool, balance);
    QFETCH(QString, expected);
    // The name, the mobile number, the balance and its side, "B". The balance 1234.5 has to appear
    // as "1234,50", with a comma and two decimals and without a thousands separator.
    const BulkSmsRecipient to{QStringLiteral("Ali Ltd"), QStringLiteral("05321234567"), 1234.5, QStringLiteral("B")};
    QCOMPARE(BulkSms::message(relay, QStringLiteral("Test"), to, BulkSmsOptions{salutation, balance}), expected);
}

namespace {

qint64 mobileAccount(Database& db, const QString& title, const QVariant& mobile, const QVariantHash& more = {},
                     const QString& company = test::kTestCompany)
{
    // The account's code is made of the first three letters of the title in capitals, so "Bora AŞ"
    // becomes "BOR". Tests that pick an account by its code rely on this, and two titles in one
    // company must not start alike.
    test::AccountCardRow card;
    card.code = title.left(3).toUpper();
    card.title = title;
    card.company = company;
    card.columns = more;
    // Put in after the caller's other columns, so the number given as an argument is the one
    // stored. An empty QVariant leaves the account without a mobile number.
    card.columns.insert(QStringLiteral("CEP_TEL"), mobile);
    return test::addAccount(db, card);
}

/// Selects grid rows as the user would with Ctrl held.
void selectRows(DataGrid& grid, const QList<int>& rows)
{
    // Rows are counted as the grid shows them, since the indexes come from the view's model. The
    // old selection is cleared first; otherwise the rows of an earlier call would still be
    // selected.
    QTableView* view = grid.view();
    view->selectionModel()->clearSelection();
    for (int r : rows)
        view->selectionModel()->select(view->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList listedTitles(Tfrm_sms1& w)
{
    // Reads the list's field by name and not by its place in the grid, so hidden or moved columns
    // don't matter.
    QStringList titles;
    Dataset& ds = w.list();
    for (int r = 0; r < ds.rowCount(); ++r)
        titles << ds.value(r, ds.fieldIndex(QStringLiteral("FIRMA_ADI"))).toString();
    return titles;
}

}  // namespace

void TestMessaging::smsProgram_listsTheCompanysMobileAccountsByFilterAndReducesToTheSelection()
{
    Desk d;
    mobileAccount(d.t.db(), QStringLiteral("Cem Ticaret"), QStringLiteral("05321112233"),
                  {{QStringLiteral("OZELKOD1"), QStringLiteral("VIP")}});
    mobileAccount(d.t.db(), QStringLiteral("Ali Ltd"), QStringLiteral("05331112233"),
                  {{QStringLiteral("ILGILI"), QStringLiteral("O'Brien")}});
    mobileAccount(d.t.db(), QStringLiteral("Bora AŞ"), QStringLiteral("05341112233"));
    // No mobile number, so this account may not be offered for an SMS. The one after it has a
    // number but belongs to company 02.
    mobileAccount(d.t.db(), QStringLiteral("Numarasız"), QVariant());
    mobileAccount(d.t.db(), QStringLiteral("Başka Şirket"), QStringLiteral("05351112233"), {}, QStringLiteral("02"));
    Tfrm_sms1 w(d.session, d.messages);

    // The accounts were entered with Cem first and are listed by title, so the order of entry
    // doesn't show.
    w.BitBtn11Click();
    QCOMPARE(listedTitles(w),
             (QStringList{QStringLiteral("Ali Ltd"), QStringLiteral("Bora AŞ"), QStringLiteral("Cem Ticaret")}));
    QCOMPARE(w.lbl_kayitsayisi->text(), QStringLiteral("3"));
    w.Edit9->setText(QStringLiteral("VIP"));
    w.BitBtn11Click();
    QCOMPARE(listedTitles(w), QStringList{QStringLiteral("Cem Ticaret")});
    w.Edit9->clear();
    // The apostrophe must reach the query as part of the value. Put into the statement's text as
    // it is, it would end the literal and the query would fail.
    w.edt_ilgili->setText(QStringLiteral("O'Brien"));
    w.BitBtn11Click();
    QCOMPARE(listedTitles(w), QStringList{QStringLiteral("Ali Ltd")});

    w.edt_ilgili->clear();
    w.BitBtn11Click();
    // Selected in the order 2, 0 but kept in the order of the list. The button leaves the selected
    // rows and drops the others, here Bora.
    selectRows(*w.DBGrid1, {2, 0});
    QVERIFY(w.BitBtn4Click());
    QCOMPARE(listedTitles(w), (QStringList{QStringLiteral("Ali Ltd"), QStringLiteral("Cem Ticaret")}));
    // The row number now counts in the reduced list, where 1 is Cem. A second reduction thus works
    // on the result of the first and not on the full list.
    selectRows(*w.DBGrid1, {1});
    QVERIFY(w.BitBtn4Click());
    QCOMPARE(listedTitles(w), QStringList{QStringLiteral("Cem Ticaret")});
}

void TestMessaging::smsProgram_bulkRunCountsOnlyAcceptedMessagesAndSummarisesTheRest()
{
    Desk d;
    d.enableLog();
    // One reply per account, in the order of the list: Ali is accepted and Veli refused. The peer
    // expects two requests, since a refusal must not stop the run.
    HttpPeer peer({QByteArray("3409 OK"), QByteArray("ERR")});
    d.setIni(QStringLiteral("Sms/Araci1Adi"), QStringLiteral("Birinci Aracı"));
    d.setIni(QStringLiteral("Sms/Araci1Adres"), peer.server());
    mobileAccount(d.t.db(), QStringLiteral("Ali Ltd"), QStringLiteral("0532 123 45 67"),
                  {{QStringLiteral("BAKIYE"), 1234.5}, {QStringLiteral("DURUM"), QStringLiteral("B")}});
    mobileAccount(d.t.db(), QStringLiteral("Veli AŞ"), QStringLiteral("90 533 111 2233"),
                  {{QStringLiteral("BAKIYE"), 10.0}, {QStringLiteral("DURUM"), QStringLiteral("A")}});
    Tfrm_sms1 w(d.session, d.messages);
    // The pause between two messages to a relay is a field of the window, so the test can do
    // without it.
    w.relayPauseMs = 0;
    QStringList opened;
    // Keeps the relay's report page from opening in a real browser and records its address. The
    // list is checked at the end for a single entry.
    w.openAddress = [&](const QString& a) {
        opened << a;
        return true;
    };
    // With no account listed the run ends at once with an empty summary, and no request is made
    // that would use up one of the peer's replies.
    QVERIFY(w.BitBtn2Click().isEmpty());  // nothing listed yet
    w.BitBtn11Click();
    // Chosen by name, because the place of a relay in the list depends on which operators the
    // settings name.
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Birinci Aracı")));
    w.edt_kullanici->setText(QStringLiteral("ali"));
    w.edt_sifre->setText(QStringLiteral("Gizli-951"));
    w.CheckBox14->setChecked(true);
    w.Memo2->setPlainText(QStringLiteral("Ödeme & hatırlatma"));

    const QString summary = w.BitBtn2Click();
    peer.finish();
    // A failed message is named with the account's title, the number as it was sent and the
    // operator's answer, so that the user can repeat just that one.
    QCOMPARE(summary, QStringLiteral("1 mesaj gönderildi, 1 mesaj gönderilemedi.\nVeli AŞ (5331112233): hata :ERR"));
    QCOMPARE(d.messages.last(), summary);
    QCOMPARE(peer.bodies.size(), 2);
    // The whole text is built per account: the salutation with the title, the typed text and the
    // balance with its side. The ampersand shows that the field arrives in one piece.
    QCOMPARE(formField(peer.bodies.at(0), "msjj"),
             QStringLiteral("Sayın Ali Ltd Ödeme & hatırlatma  Bakiyeniz : 1234,50 B|"));
    // The stored "0532 123 45 67" lost its blanks and the leading 0. The bulk run ends each number
    // with a semicolon, where a single send passes the number alone.
    QCOMPARE(formField(peer.bodies.at(0), "to"), QStringLiteral("5321234567;"));
    QCOMPARE(formField(peer.bodies.at(1), "to"), QStringLiteral("5331112233;"));
    QVERIFY(w.ProgressBar1->isHidden());
    // The bar counts the accounts that were tried, not those that succeeded, so it reaches 2
    // although one message was refused. It is hidden again once the run is over.
    QCOMPARE(w.ProgressBar1->value(), 2);
    const QStringList log = d.logLines();
    // A line is written for each message, whatever became of it, and the outcome is its first
    // field.
    QCOMPARE(log.size(), 2);
    QVERIFY(log.at(0).startsWith(QStringLiteral("SMS GÖNDERİLDİ----")));
    QVERIFY(log.at(1).startsWith(QStringLiteral("SMS GÖNDERİLEMEDİ----")));
    QVERIFY(!log.join(QString()).contains(QStringLiteral("Gizli-951")));
    QCOMPARE(opened.size(), 1);  // the relay's report page, once
}

void TestMessaging::smsProgram_opensFromTheMenuWithTheStoredAccountAndSignature()
{
    Desk d;
    HttpPeer peer({QByteArray("Kalan Kredi: 120\nDurum: Aktif"), QByteArray("Kalan Kredi: 120")});
    d.setIni(QStringLiteral("Sms/MobildevAdres"), peer.server() + QStringLiteral("/com.mobilus"));
    // The account kept by the program itself: user name, password, client code and provider. The
    // settings file written next has two lines and is laid over it.
    shell::SaveSmsAccount(QStringLiteral("eski"), QStringLiteral("pw"), QStringLiteral("C1"),
                          QStringLiteral("Ekomesaj"), d.folder.path());
    // Replaces the provider and the user name only, so the password "pw" and the client code "C1"
    // still come from the stored account. The comparisons after the opening show this mixture.
    writeFile(SmsAccount::settingsFilePath(d.folder.path()), "Mobildev\r\nali\r\n");
    test::grantRights(d.t.db(), QStringLiteral("sms1"), shell::Rights::full());
    mobileAccount(d.t.db(), QStringLiteral("Ali Ltd"), QStringLiteral("05331112233"));
    mobileAccount(d.t.db(), QStringLiteral("Bora AŞ"), QStringLiteral("05341112233"));
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QString op, user, password, client, status;
    bool closedByTab = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_sms1*>(&dialog);
        QVERIFY(w);
        op = w->ComboBox1->currentText();
        user = w->edt_kullanici->text();
        password = w->edt_sifre->text();
        client = w->edt_clientkodu->text();
        QCOMPARE(w->edt_sifre->echoMode(), QLineEdit::Password);
        // The bulk program shows its client code; only the shared dialog masks it.
        QCOMPARE(w->edt_clientkodu->echoMode(), QLineEdit::Normal);
        // The account's state is asked for once the window is shown, not when it is built, so the
        // test shows it here and waits for the text.
        w->show();
        QTRY_VERIFY(w->Memo4->toPlainText().contains(QStringLiteral("Kalan Kredi")));
        status = w->Memo4->toPlainText();
        // The code range's "..." button: the picked account's code at both ends lists that account only.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QVERIFY(picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("BOR")));
            picker->OKBtnClick();
        });
        QCOMPARE(w->btn_carikod->toolTip(), QStringLiteral("Carı Kod Arama Yap"));
        w->btn_carikod->click();
        // The one picked code is put into both ends of the range, "from" and "to", so the list
        // then holds just that account.
        QCOMPARE(w->Edit8->text() + QLatin1Char('-') + w->Edit7->text(), QStringLiteral("BOR-BOR"));
        w->BitBtn11Click();
        QCOMPARE(listedTitles(*w), QStringList{QStringLiteral("Bora AŞ")});
        // "Tamam" keeps the account for the next opening.
        w->edt_kullanici->setText(QStringLiteral("veli"));
        w->BitBtn1Click();
        // The last tab is no page but the way out: choosing it closes the window, with the same
        // result as a cancelled dialog.
        w->PageControl1->setCurrentIndex(w->PageControl1->count() - 1);
        closedByTab = w->isHidden() && w->result() == QDialog::Rejected;
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Sms Gönder")), shell::ModuleOpener::Outcome::Opened);
    peer.finish();
    QCOMPARE(op, QStringLiteral("Mobildev"));
    QCOMPARE(user, QStringLiteral("ali"));
    QCOMPARE(password, QStringLiteral("pw"));
    QCOMPARE(client, QStringLiteral("C1"));
    QCOMPARE(status, QStringLiteral("Kalan Kredi: 120\nDurum: Aktif"));
    QVERIFY(closedByTab);
    // Read back from the folder, this shows what "Tamam" stored: the new user name together with
    // the provider and the password that were on the form.
    const shell::SmsAccount kept = shell::LoadSmsAccount(d.folder.path());
    QCOMPARE(kept.userName, QStringLiteral("veli"));
    QCOMPARE(kept.provider, QStringLiteral("Mobildev"));
    QCOMPARE(kept.password, QStringLiteral("pw"));
    // The password is not to be found as a readable line in the stored file.
    QVERIFY(!readFile(QDir(d.folder.path()).filePath(QStringLiteral("SMSINFO.DAT"))).contains("pw\r\n"));
}

void TestMessaging::smsProgram_reportsAskOnlyAMobildevAccount()
{
    Desk d;
    // One reply, for one request. Were the account of the other operator asked too, the peer's
    // count of bodies and the report's text would both be off.
    HttpPeer peer({QByteArray("rapor\nsatir")});
    d.setIni(QStringLiteral("Sms/MobildevAdres"), peer.server() + QStringLiteral("/com.mobilus"));
    Tfrm_sms1 w(d.session, d.messages);
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Ekomesaj")));
    w.edt_kullanici->setText(QStringLiteral("ali"));
    // Reports are known for Mobildev only. With Ekomesaj chosen the button explains that and
    // leaves the report's box empty.
    w.Button1Click();
    QVERIFY(d.messages.last().contains(QStringLiteral("Mobildev")));
    QVERIFY(w.Memo1->toPlainText().isEmpty());

    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Mobildev")));
    // The years are typed and the days and months are left as the window sets them, which gives
    // the whole year from 1 January to 31 December.
    w.EDT_TARIH1_YIL->setText(QStringLiteral("2025"));
    w.EDT_TARIH2_YIL->setText(QStringLiteral("2025"));
    w.Button5Click();
    peer.finish();
    QCOMPARE(peer.bodies.size(), 1);
    QVERIFY(peer.bodies.first().contains("<FDate>2025-01-01</FDate><LDate>2025-12-31</LDate>"));
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("rapor\nsatir"));
}

// ---- The reminder board ----

namespace {

// Read once when the program starts, so the rows a test stores and the dates it expects are
// counted from the same day throughout the run.
const QDate kToday = QDate::currentDate();

/// The ten day counts, each `days`.
void dayCounts(Database& db, const QString& days)
{
    // The board reads ten parameters by position. Giving them all the same value lets a test
    // choose the limit without knowing which parameter belongs to which row.
    test::addWindowParameterRows(db, QStringLiteral("uyari"), QStringLiteral("SISTEM"), QStringList(10, days));
}

void note(Database& db, const QDateTime& due, const QString& state, const QString& out = {},
          const QString& kind = QStringLiteral("MÜŞTERİ"))
{
    // The company is the test's own; a test that needs another one changes the row afterwards. An
    // empty out kind is stored as NULL, as in a note that has not left the portfolio.
    test::insertRow(db, QStringLiteral("SENETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSENETLER"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Ali Ltd")},
                     {QStringLiteral("TARIHI"), due},
                     {QStringLiteral("VADELITUTAR"), 150.0},
                     {QStringLiteral("ODEMEDURUMU"), state},
                     {QStringLiteral("CIKISTURU"), out.isEmpty() ? QVariant() : QVariant(out)},
                     {QStringLiteral("SENETTURU"), kind}});
}

QDateTime day(int offset, QTime time = QTime(0, 0))
{
    // A day counted from today, with midnight as its time unless one is given. Times are given
    // where a limit must take in the whole day and not just its first moment.
    return QDateTime(kToday.addDays(offset), time);
}

ReminderBoard board(Desk& d)
{
    // The day is passed in and not read from the clock by the board, so its limits and the
    // fixtures agree.
    return ReminderBoard(d.t.db(), d.t.db().defaultTransaction(),
                         {d.session.ctx.aktifsirketkodu, d.session.ctx.kullanicikodu, d.session.ctx.departman}, kToday);
}

}  // namespace

void TestMessaging::reminderBoard_rowShowsByItsDayCount_data()
{
    // The fixture names what is stored, with the offset in days written behind it where there is
    // one. row is the board's row it belongs to, and the test also demands that no other row
    // shows.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shown");
    // A row for a limit shows what is due up to today plus the count. A note due tomorrow is
    // therefore in with 1 and out with 0.
    QTest::newRow("portfolio note due tomorrow, 1 day") << "portfolio+1"
                                                        << "1" << 1 << true;
    QTest::newRow("portfolio note due tomorrow, 0 days") << "portfolio+1"
                                                         << "0" << 1 << false;
    // A negative count moves the limit into the past and shows only what has been overdue for a
    // while: with -2 a note of three days ago is in, and yesterday's in the next case is out.
    QTest::newRow("portfolio note due 3 days ago, -2 days") << "portfolio-3"
                                                            << "-2" << 1 << true;
    QTest::newRow("portfolio note due yesterday, -2 days") << "portfolio-1"
                                                           << "-2" << 1 << false;
    // This row asks for one day exactly and not for a limit. The time of 15:30 must not push the
    // note off its day, and yesterday's note is not shown.
    QTest::newRow("endorsed note due today at 15:30, on 0 days") << "endorsed+0"
                                                                 << "0" << 3 << true;
    QTest::newRow("endorsed note due yesterday, on 0 days") << "endorsed-1"
                                                            << "0" << 3 << false;
    QTest::newRow("note of another company") << "other company"
                                             << "5" << 1 << false;
    QTest::newRow("debtor account") << "debtor"
                                    << "0" << 20 << true;
    // Only the day and the month count, so a date of birth thirty years back matches today.
    QTest::newRow("birthday today, born years ago") << "birthday+0"
                                                    << "0" << 19 << true;
    QTest::newRow("birthday tomorrow") << "birthday+1"
                                       << "0" << 19 << false;
    // An announcement for "GENEL" concerns each department, so the user sees it whatever his own
    // is.
    QTest::newRow("announcement for everyone, yesterday") << "announcement"
                                                          << "0" << 21 << true;
    QTest::newRow("task given to me today") << "task"
                                            << "0" << 22 << true;
    QTest::newRow("task given to someone else") << "task of another"
                                                << "0" << 22 << false;
}

void TestMessaging::reminderBoard_rowShowsByItsDayCount()
{
    QFETCH(QString, fixture);
    QFETCH(QString, days);
    QFETCH(int, row);
    QFETCH(bool, shown);
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, days);
    const QString portfolio = QStringLiteral("PORTFÖY");
    const QString endorsed = QStringLiteral("CİRO");
    // "portfolio" has nine letters, so the offset starts at position 9: "portfolio+1" gives 1 and
    // "portfolio-3" gives -3.
    if (fixture.startsWith(QLatin1String("portfolio"))) note(db, day(fixture.mid(9).toInt()), portfolio);
    if (fixture == QLatin1String("endorsed+0")) note(db, day(0, QTime(15, 30)), endorsed, endorsed);
    if (fixture == QLatin1String("endorsed-1")) note(db, day(-1), endorsed, endorsed);
    if (fixture == QLatin1String("other company")) {
        note(db, day(0), portfolio);
        // The note is stored for the test's company and then moved to company 02. The board reads
        // in the same transaction, so it sees the change without a commit.
        Query::exec(db, db.defaultTransaction(), QStringLiteral("update SENETLER set SIRKETKODU = '02'"), {});
    }
    if (fixture == QLatin1String("debtor"))
        test::addAccount(db, {QStringLiteral("A1"), {}, test::kTestCompany, {{QStringLiteral("DURUM"), "B"}}});
    if (fixture.startsWith(QLatin1String("birthday")))
        test::addAccount(db, {QStringLiteral("A1"),
                              {},
                              test::kTestCompany,
                              {{QStringLiteral("DOGUMTARIHI"),
                                QDateTime(kToday.addDays(fixture.mid(8).toInt()).addYears(-30), QTime(0, 0))}}});
    if (fixture == QLatin1String("announcement"))
        test::insertRow(db, QStringLiteral("DUYURU"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCDUYURU"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("DUYURUTARIHI"), day(-1)},
                         {QStringLiteral("DEPARTMAN"), QStringLiteral("GENEL")}});
    // Both task cases come here; the exact name decides whose task it is. It was entered today in
    // either case, so the person alone makes the difference.
    if (fixture.startsWith(QLatin1String("task")))
        test::insertRow(db, QStringLiteral("GOREVLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCGOREVLER"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("KAYITTARIHI"), day(0)},
                         {QStringLiteral("PERSONELKODU"),
                          fixture == QLatin1String("task") ? test::kTestUserCode : QStringLiteral("99")}});
    ReminderBoard b = board(d);
    b.loadDayCounts();
    const ReminderBoard::Evaluation e = b.evaluate();
    // A query that fails is collected in problems and its row stays hidden. Without this check the
    // cases that expect no row could pass on a broken statement.
    QVERIFY2(e.problems.isEmpty(), qPrintable(e.problems.join(QLatin1Char('\n'))));
    QCOMPARE(e.shown.at(row), shown);
    // Rows are counted from 1. A record that turned up under a second heading would be found here.
    for (int r = 1; r <= ReminderBoard::kRows; ++r)
        if (r != row) QVERIFY2(!e.shown.at(r), qPrintable(QString::number(r)));
}

void TestMessaging::reminderBoard_indexWalksKeepEachQuestionsLimits_data()
{
    // One record in the row's table (the test company's unless it says so), the
    // ten day counts all `days`; whether the row shows.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("missingIndex");
    // Each record but for its one differing value would show, so a case that expects nothing
    // proves the single condition it names: the lock, the state, the date or the company.
    const QString company = QStringLiteral("SIRKETKODU");
    const QString other = QStringLiteral("02");
    // A plain struct makes the long table readable. missingIndex has a default, so only the case
    // that drops an index has to name one.
    struct Case {
        const char* name;
        const char* table;
        QVariantMap record;
        const char* days;
        int row;
        bool shown;
        const char* missingIndex = "";
    };
    // The rows with a limit take in the whole last day, as the record at 23:59 shows, and have no
    // lower end: one due 4000 days ago still counts. Rows 15 and 6 ask for the exact day, so there
    // a day earlier or later is out. Records without a due date are left out.
    const QList<Case> cases{
        {"account move due on the limit, unlocked",
         "CARI_HAREKET",
         {{"KILIT", "H"}, {"VADETARIHI", day(3, QTime(23, 59))}},
         "3",
         18,
         true},
        {"account move due a day after the limit",
         "CARI_HAREKET",
         {{"KILIT", "H"}, {"VADETARIHI", day(4)}},
         "3",
         18,
         false},
        {"account move due long ago", "CARI_HAREKET", {{"KILIT", "H"}, {"VADETARIHI", day(-4000)}}, "-2", 18, true},
        {"account move locked", "CARI_HAREKET", {{"KILIT", "E"}, {"VADETARIHI", day(-1)}}, "3", 18, false},
        {"account move without a due date",
         "CARI_HAREKET",
         {{"KILIT", "H"}, {"VADETARIHI", QVariant()}},
         "3",
         18,
         false},
        {"account move of another company",
         "CARI_HAREKET",
         {{"KILIT", "H"}, {"VADETARIHI", day(-1)}, {company, other}},
         "3",
         18,
         false},
        {"order line waiting, delivery on the limit",
         "SIPARISHAREKETI",
         {{"SONUC", "Beklemede"}, {"TESLIMTARIHI", day(1)}},
         "1",
         17,
         true},
        {"order line waiting, delivery after the limit",
         "SIPARISHAREKETI",
         {{"SONUC", "Beklemede"}, {"TESLIMTARIHI", day(2)}},
         "1",
         17,
         false},
        {"order line waiting, no delivery date",
         "SIPARISHAREKETI",
         {{"SONUC", "Beklemede"}, {"TESLIMTARIHI", QVariant()}},
         "1",
         17,
         false},
        {"order line done", "SIPARISHAREKETI", {{"SONUC", "Tamam"}, {"TESLIMTARIHI", day(-1)}}, "1", 17, false},
        {"order line waiting in another company",
         "SIPARISHAREKETI",
         {{"SONUC", "Beklemede"}, {"TESLIMTARIHI", day(-1)}, {company, other}},
         "1",
         17,
         false},
        {"delivery note not invoiced, due on the limit",
         "IRSALIYE",
         {{"VADETARIHI", day(2, QTime(9, 0))}},
         "2",
         7,
         true},
        {"delivery note not invoiced, due after the limit", "IRSALIYE", {{"VADETARIHI", day(3)}}, "2", 7, false},
        {"delivery note invoiced", "IRSALIYE", {{"VADETARIHI", day(-1)}, {"FATURANO", "F1"}}, "2", 7, false},
        {"delivery note of another company", "IRSALIYE", {{"VADETARIHI", day(-1)}, {company, other}}, "2", 7, false},
        {"instalment waiting, due today",
         "ODEMEPLANI",
         {{"SONUC", "BEKLEMEDE"}, {"VADETARIHI", day(0)}},
         "0",
         13,
         true},
        {"instalment waiting, due tomorrow",
         "ODEMEPLANI",
         {{"SONUC", "BEKLEMEDE"}, {"VADETARIHI", day(1)}},
         "0",
         13,
         false},
        {"instalment paid", "ODEMEPLANI", {{"SONUC", "ÖDENDİ"}, {"VADETARIHI", day(-1)}}, "0", 13, false},
        {"invoice due on the day", "FATURA", {{"VADETARIHI", day(5, QTime(15, 30))}}, "5", 15, true},
        {"invoice due the day before", "FATURA", {{"VADETARIHI", day(4)}}, "5", 15, false},
        {"invoice of another company due on the day",
         "FATURA",
         {{"VADETARIHI", day(5)}, {company, other}},
         "5",
         15,
         false},
        {"bank move due on the day", "BANKA", {{"VADETARIHI", day(-2)}}, "-2", 6, true},
        {"bank move due the day after", "BANKA", {{"VADETARIHI", day(-1)}}, "-2", 6, false},
        {"customer cheque in the portfolio, due on the limit",
         "CEKLER",
         {{"CEKTURU", "MÜŞTERİ"}, {"ODEMEDURUMU", "PORTFÖY"}, {"TARIHI", day(4)}},
         "4",
         4,
         true},
        {"customer cheque collected",
         "CEKLER",
         {{"CEKTURU", "MÜŞTERİ"}, {"ODEMEDURUMU", "TAHSİL"}, {"TARIHI", day(-4)}},
         "4",
         4,
         false},
        {"customer cheque in another company",
         "CEKLER",
         {{"CEKTURU", "MÜŞTERİ"}, {"ODEMEDURUMU", "PORTFÖY"}, {"TARIHI", day(-4)}, {company, other}},
         "4",
         4,
         false},
        {"note at the bank, due long ago",
         "SENETLER",
         {{"ODEMEDURUMU", "BANKA"}, {"CIKISTURU", "BANKA"}, {"TARIHI", day(-4000)}},
         "0",
         2,
         true},
        {"note at the bank, due after the limit",
         "SENETLER",
         {{"ODEMEDURUMU", "BANKA"}, {"CIKISTURU", "BANKA"}, {"TARIHI", day(1)}},
         "0",
         2,
         false},
        {"debtor account of another company", "FIRMALAR", {{"DURUM", "B"}, {company, other}}, "0", 20, false},
        {"creditor account", "FIRMALAR", {{"DURUM", "A"}}, "0", 20, false},
        {"debtor account, its index missing", "FIRMALAR", {{"DURUM", "B"}}, "0", 20, true, "FIRMALAR_SIRKET_DURUM"},
        {"birthday today in another company",
         "FIRMALAR",
         {{"DOGUMTARIHI", QDateTime(kToday.addYears(-30), QTime(0, 0))}, {company, other}},
         "0",
         19,
         false},
        {"birthday on today's day of another month",
         "FIRMALAR",
         {{"DOGUMTARIHI", QDateTime(kToday.addMonths(-1).addYears(-30), QTime(0, 0))}},
         "0",
         19,
         false},
    };
    // The names and texts are turned into the column types here, once for all cases.
    for (const Case& c : cases)
        QTest::newRow(c.name) << QString::fromUtf8(c.table) << c.record << QString::fromUtf8(c.days) << c.row << c.shown
                              << QString::fromUtf8(c.missingIndex);
}

void TestMessaging::reminderBoard_indexWalksKeepEachQuestionsLimits()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, record);
    QFETCH(QString, days);
    QFETCH(int, row);
    QFETCH(bool, shown);
    QFETCH(QString, missingIndex);
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, days);
    // The answer must stay right when an installation lacks the index the query is written for.
    // The drop is committed, since a change of the schema takes effect only with its commit.
    if (!missingIndex.isEmpty()) {
        Query::exec(db, db.defaultTransaction(), QStringLiteral("drop index ") + missingIndex, {});
        db.defaultTransaction().commitWrites();
    }
    // Cases about another company bring their own code, and all others get the test's.
    if (!record.contains(QStringLiteral("SIRKETKODU"))) record.insert(QStringLiteral("SIRKETKODU"), test::kTestCompany);
    if (table == QLatin1String("FIRMALAR")) {
        // Accounts are stored through the helper that builds a complete card, which takes the
        // company separately. It is therefore taken out of the record and not passed twice.
        const QString owner = record.take(QStringLiteral("SIRKETKODU")).toString();
        test::addAccount(db, {QStringLiteral("A1"), {}, owner, QVariantHash(record.begin(), record.end())});
    } else {
        test::Columns columns;
        for (auto it = record.cbegin(); it != record.cend(); ++it) columns.append({it.key(), it.value()});
        // The generators are called "AUTOINC" plus the table's name, as in AUTOINCIRSALIYE; only
        // CARI_HAREKET's is written without the underscore.
        const QString generator = table == QLatin1String("CARI_HAREKET") ? QStringLiteral("AUTOINCCARIHAREKET")
                                                                         : QStringLiteral("AUTOINC") + table;
        test::insertRow(db, table, QStringLiteral("KAYITNO"), generator, columns);
    }
    ReminderBoard b = board(d);
    b.loadDayCounts();
    const ReminderBoard::Evaluation e = b.evaluate();
    QVERIFY2(e.problems.isEmpty(), qPrintable(e.problems.join(QLatin1Char('\n'))));
    // Checks the whole board in one go: a row may show only if it is the tested one and the case
    // expects it.
    for (int r = 1; r <= ReminderBoard::kRows; ++r)
        QVERIFY2(e.shown.at(r) == (r == row && shown), qPrintable(QString::number(r)));
    // The details list the row prints holds the same record.
    Dataset ds(db, db.defaultTransaction());
    // The row and its printed list come from two statements that must ask the same question. If
    // they disagreed, the board would announce something and then print an empty page, or the
    // other way round.
    b.details(row).openIn(ds);
    QCOMPARE(ds.isEmpty(), !shown);
}

void TestMessaging::reminderBoard_nothingDueShowsNoRowAndEveryQueryRuns()
{
    Desk d;
    // With a count of 0 and an empty database nothing is due, so each answer is known and the loop
    // can look at whether the statements run at all.
    dayCounts(d.t.db(), QStringLiteral("0"));
    ReminderBoard b = board(d);
    b.loadDayCounts();
    // Every indicator and every details list is a valid statement on the real schema.
    for (int r = 1; r <= ReminderBoard::kRows; ++r) {
        // A failing statement throws. Caught here, the failure names the row, which the plain
        // exception would not.
        try {
            QVERIFY2(!b.indicator(r), qPrintable(QString::number(r)));
            // Only the first 20 rows have a list that can be printed. The two after them, the
            // announcements and the tasks, lead elsewhere.
            if (r <= 20) {
                Dataset ds(d.t.db(), d.t.db().defaultTransaction());
                b.details(r).openIn(ds);
                QVERIFY(ds.isEmpty());
            }
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(r).arg(QString::fromUtf8(e.what()))));
        }
    }
    shell::ModuleOpener opener(d.session, d.messages);
    // The same once more through the window, which has to stay silent when nothing is due and
    // nothing went wrong.
    Tfrm_uyari w(d.session, d.messages, opener);
    for (int r = 1; r <= ReminderBoard::kRows; ++r) QVERIFY(!w.isRowShown(r));
    QCOMPARE(w.edt_tarih->text(), kToday.toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(d.messages.shown.isEmpty());
}

void TestMessaging::reminderBoard_badDayCountHidesOnlyItsRowsAndIsReported()
{
    Desk d;
    Database& db = d.t.db();
    // The second count is a word and not a number. The first is valid, so its row has to go on
    // working.
    test::addWindowParameterRows(db, QStringLiteral("uyari"), QStringLiteral("SISTEM"),
                                 {QStringLiteral("3"), QStringLiteral("üç")});
    // Both notes would be due within three days. Row 2 is thus hidden because of its unreadable
    // count and not for want of a record.
    note(db, day(1), QStringLiteral("PORTFÖY"));
    note(db, day(1), QStringLiteral("BANKA"), QStringLiteral("BANKA"));
    test::grantRights(db, QStringLiteral("uyari"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    // Both start with the opposite of what is expected, so the test also fails if the handler was
    // never called.
    bool portfolioShown = false;
    bool bankShown = true;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_uyari*>(&dialog);
        QVERIFY(w);
        portfolioShown = w->isRowShown(1);
        bankShown = w->isRowShown(2);
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Uyarı Sistemi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(portfolioShown);
    QVERIFY(!bankShown);
    // One message for the one bad parameter, and it names the parameter's number, so the user
    // knows which setting to correct.
    QCOMPARE(d.messages.shown.size(), 1);
    QVERIFY(d.messages.last().contains(QStringLiteral("Uyarı parametresi 2")));
}

void TestMessaging::reminderBoard_newTaskRowOpensTheTaskFormThroughItsRights()
{
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, QStringLiteral("0"));
    test::insertRow(db, QStringLiteral("GOREVLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCGOREVLER"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("KAYITTARIHI"), day(0)},
                     {QStringLiteral("PERSONELKODU"), test::kTestUserCode}});
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QStringList opened;
    // Windows are recorded by their object name; for this test it is enough to know which one was
    // opened.
    opener.setShower([&](QDialog& dialog) { opened << dialog.objectName(); });
    Tfrm_uyari w(d.session, d.messages, opener);
    QVERIFY(w.isRowShown(ReminderBoard::kTasks));
    // No rights at all for the task module. The board may announce the task, but its details
    // button must not be a way round the rights of the form it opens.
    test::grantRights(db, QStringLiteral("gorev"), std::nullopt);
    QVERIFY(!w.details(ReminderBoard::kTasks));
    QCOMPARE(d.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:gorev)"));
    test::grantRights(db, QStringLiteral("gorev"), shell::Rights::full());
    // The same board and the same button after the right was granted, so the right is asked at
    // each press and not once when the board is built.
    QVERIFY(w.details(ReminderBoard::kTasks));
    QCOMPARE(opened, QStringList{QStringLiteral("Tfrm_gorevformu")});
}

void TestMessaging::reminderBoard_dueOrderLinesPrintWithTheirOrdersStateInTl()
{
    // "Günü Gelmiş Siparişleriniz Var" printed its lines on a layout naming
    // their order's state, which the lines lack: the print was refused.
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, QStringLiteral("2"));
    const QString layout = QStringLiteral("siparishareketraporu1.frf");
    // Layouts are looked for in the program folder, so the real one is copied there. If the copy
    // fails the test ends before it could blame the print.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout),
                        QDir(d.folder.path()).filePath(layout)));
    const qint64 order =
        test::insertRow(db, QStringLiteral("SIPARIS"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSIPARIS"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("SIPARISNO"), QStringLiteral("S-1")},
                         {QStringLiteral("SIPARISDURUMU"), QStringLiteral("ESKİ")},
                         {QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD")}});
    // The line points to its order by SIPARISKAYITNO. The state that the layout prints is stored
    // with the order alone, so the list has to fetch it over this key.
    test::insertRow(db, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCSIPARISHAREKETI"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("SIPARISKAYITNO"), order},
                     {QStringLiteral("SIPARISNO"), QStringLiteral("S-1")},
                     {QStringLiteral("STOKKODU"), QStringLiteral("ST1")},
                     {QStringLiteral("TESLIMTARIHI"), day(0)},
                     {QStringLiteral("SONUC"), QStringLiteral("Beklemede")},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("TOPLAMTUTAR"), 425.0}});
    // A due line of a cancelled order is listed with its state, out of the total.
    const qint64 cancelled =
        test::insertRow(db, QStringLiteral("SIPARIS"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSIPARIS"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("SIPARISNO"), QStringLiteral("S-2")},
                         {QStringLiteral("SIPARISDURUMU"), QStringLiteral("İPTAL")}});
    test::insertRow(db, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCSIPARISHAREKETI"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("SIPARISKAYITNO"), cancelled},
                     {QStringLiteral("SIPARISNO"), QStringLiteral("S-2")},
                     {QStringLiteral("STOKKODU"), QStringLiteral("ST1")},
                     {QStringLiteral("TESLIMTARIHI"), day(0)},
                     {QStringLiteral("SONUC"), QStringLiteral("Beklemede")},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                     {QStringLiteral("TOPLAMTUTAR"), 100.0}});
    // The row is found by its layout file and not written down as a number, so the test survives a
    // change in the order of the board's rows.
    int row = 0;
    for (int r = 1; r <= ReminderBoard::kRows; ++r)
        if (ReminderBoard::layoutFile(r) == layout) row = r;
    QVERIFY(row > 0);
    shell::ModuleOpener opener(d.session, d.messages);
    Tfrm_uyari w(d.session, d.messages, opener);
    QVERIFY(w.isRowShown(row));
    QStringList printed;
    // Takes the finished report in place of the preview window and keeps the texts it would print.
    w.outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
    QVERIFY2(w.details(row), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
    // The line's TL amount under "P.B" TL, not the price's USD.
    QVERIFY2(printed.contains(QStringLiteral("TL")) && printed.contains(QStringLiteral("425,00")),
             qPrintable(printed.join(QLatin1Char('|'))));
    // 425 from the live order and 100 from the cancelled one would make 525. That figure must not
    // appear anywhere, while 425,00 must.
    QVERIFY2(!printed.join(QLatin1Char('|')).contains(QStringLiteral("525,00")),
             qPrintable(printed.join(QLatin1Char('|'))));
}

void TestMessaging::reminderBoard_detailsPrintTheDueRecordsAndTheMenuReachesTheBoard()
{
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, QStringLiteral("2"));
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QStringLiteral("senetrapor1.frf")),
                        QDir(d.folder.path()).filePath(QStringLiteral("senetrapor1.frf"))));
    // With a count of 2 the first note lies on the limit and the second is long overdue; both
    // belong on the list, and the third doesn't.
    note(db, day(2), QStringLiteral("PORTFÖY"));
    note(db, day(-40), QStringLiteral("PORTFÖY"));
    note(db, day(3), QStringLiteral("PORTFÖY"));  // beyond the limit
    shell::ModuleOpener opener(d.session, d.messages);
    // The menu command and its timer open the board once it is registered.
    QVERIFY(!opener.isAvailable(QStringLiteral("Diğer/Uyarı Sistemi")));
    registerMessagingWindows(opener);
    QVERIFY(opener.isAvailable(QStringLiteral("Diğer/Uyarı Sistemi")));
    QVERIFY(opener.isAvailable(QStringLiteral("Diğer/Sms Gönder")));
    Tfrm_uyari w(d.session, d.messages, opener);
    QVERIFY(w.isRowShown(1));
    int printedRows = -1;
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        // A dataset brings its rows in portions, so they have to be fetched to the end before
        // their number means anything.
        print.rows->fetchAll();
        printedRows = print.rows->rowCount();
    };
    QVERIFY(w.details(1));
    QCOMPARE(printedRows, 2);
    // A layout this installation does not ship is reported, nothing shown.
    QVERIFY(!w.details(12));
    QVERIFY(!d.messages.last().isEmpty());
}

void TestMessaging::reminderBoard_theMenusTimerLeavesAnEmptyBoardClosed_data()
{
    QTest::addColumn<bool>("due");
    QTest::newRow("nothing due: no window") << false;
    QTest::newRow("a note due: the board") << true;
}

// The timer opened a board with no row over the desktop at every start.
void TestMessaging::reminderBoard_theMenusTimerLeavesAnEmptyBoardClosed()
{
    QFETCH(bool, due);
    Desk d;
    Database& db = d.t.db();
    dayCounts(db, QStringLiteral("2"));
    if (due) note(db, day(1), QStringLiteral("PORTFÖY"));
    test::grantRights(db, QStringLiteral("uyari"), shell::Rights::full());
    // The main menu's parameter 16 runs the reminder timer.
    Transaction& tr = db.defaultTransaction();
    // The menu's 35 parameters are written by hand, named "01-" to "35-" with a leading zero. Only
    // number 16, which starts the reminder timer, is on; the rest are left NULL.
    for (int n = 1; n <= 35; ++n)
        Query::exec(db, tr,
                    QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                                   "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
                    {{"k", n},
                     {"ad", QStringLiteral("%1-").arg(n, 2, 10, QLatin1Char('0'))},
                     {"v", n == 16 ? QVariant(QStringLiteral("E")) : QVariant()}});
    tr.commitWrites();
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QStringList shown;
    opener.setShower([&](QDialog& w) { shown << w.objectName(); });
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    // Reading the parameters and starting the timer happen when the menu is shown. The tick is
    // then called directly, without waiting for it.
    menu.FormShow();
    menu.Timer1Timer();
    QCOMPARE(shown, due ? QStringList{QStringLiteral("Tfrm_uyari")} : QStringList());
    // The board is offered once after the start, so the timer has to stop whether or not a window
    // came up.
    QVERIFY(!menu.Timer1->isActive());
    QVERIFY(d.messages.shown.isEmpty());
}

// ---- General reminders ----

namespace {

qint64 reminder(Database& db, const QString& company, const QString& title, const QDateTime& due,
                const QString& result = QStringLiteral("DEVAM EDİYOR"))
{
    // Only the columns that the list's filter, order and colours look at are filled; the rest of a
    // reminder stays empty.
    return test::insertRow(db, QStringLiteral("GENELHATIRLATMA"), QStringLiteral("KAYITNO"),
                           QStringLiteral("AUTOINCGENELHATIRLATMA"),
                           {{QStringLiteral("SIRKETKODU"), company},
                            {QStringLiteral("CARIUNVAN"), title},
                            {QStringLiteral("HATIRLATMATARIHI"), due},
                            {QStringLiteral("SONUC"), result}});
}

QStringList reminderTitles(Tfrm_genelhatirlatmalar& w)
{
    // The titles in the order of the list, which the tests compare as a whole to see the sorting
    // along with the content.
    QStringList titles;
    Dataset& ds = w.list();
    for (int r = 0; r < ds.rowCount(); ++r)
        titles << ds.value(r, ds.fieldIndex(QStringLiteral("CARIUNVAN"))).toString();
    return titles;
}

}  // namespace

void TestMessaging::generalReminders_newOneStartsOngoingTakesTheAccountAndListsFirst()
{
    Desk d;
    Database& db = d.t.db();
    // Three days old and cancelled: it lets the test see both the order of the list and the
    // colours of a reminder that is over.
    reminder(db, test::kTestCompany, QStringLiteral("Eski Ltd"), day(-3), QStringLiteral("İPTAL"));
    reminder(db, QStringLiteral("02"), QStringLiteral("Başka Şirket"), day(0));
    test::grantRights(db, QStringLiteral("genel hatirlatmalar"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_genelhatirlatmalar*>(&dialog);
        QVERIFY(w);
        QCOMPARE(reminderTitles(*w), QStringList{QStringLiteral("Eski Ltd")});
        // A new reminder starts with both states ongoing, the kind "GENEL", the current user as
        // its contact and today's date. The five comparisons below fix these defaults.
        w->btn_yeniClick();
        QCOMPARE(w->cmb_sonuc->currentText(), QStringLiteral("DEVAM EDİYOR"));
        QCOMPARE(w->cmb_hatirlatmasonucu->currentText(), QStringLiteral("DEVAM EDİYOR"));
        QCOMPARE(w->edt_hatirlatmaturu->text(), QStringLiteral("GENEL"));
        QCOMPARE(w->edt_ilgiliadi->text(), d.session.ctx.kullanici);
        QCOMPARE(w->edt_hatirlatmatarihi->text(), kToday.toString(QStringLiteral("dd.MM.yyyy")));
        // A cancelled picker changes nothing; a chosen account fills its fields at once.
        w->pickAccount = [](QWidget*) { return std::optional<QHash<QString, QString>>(); };
        w->btn_cariaraClick();
        QVERIFY(w->edt_cariunvan->text().isEmpty());
        w->pickAccount = [](QWidget*) {
            return std::optional<QHash<QString, QString>>(
                {{{QStringLiteral("CARIKOD"), QStringLiteral("120.01")},
                  {QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Müşteri AŞ")},
                  {QStringLiteral("TEL1"), QStringLiteral("02121234567")},
                  {QStringLiteral("CEP_TEL"), QStringLiteral("05321234567")},
                  {QStringLiteral("E_MAIL"), QStringLiteral("info@yeni.com.tr")},
                  {QStringLiteral("YETKILI1"), QStringLiteral("Ayşe Kaya")},
                  {QStringLiteral("ILGILI"), QStringLiteral("Mehmet")}}});
        };
        // The chosen account replaces the contact as well: it was the current user and is now the
        // account's "Mehmet".
        w->btn_cariaraClick();
        QCOMPARE(w->edt_cariunvan->text(), QStringLiteral("Yeni Müşteri AŞ"));
        QCOMPARE(w->edt_yetkili->text(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(w->edt_ilgiliadi->text(), QStringLiteral("Mehmet"));
        w->mem_aciklama->setPlainText(QStringLiteral("Tahsilat için ara"));
        QVERIFY(w->btn_kaydetClick());
        // The new reminder is dated today and the old one three days ago, so the later date comes
        // first.
        QCOMPARE(reminderTitles(*w), (QStringList{QStringLiteral("Yeni Müşteri AŞ"), QStringLiteral("Eski Ltd")}));
        // Today's reminder date is red; the ongoing one light green, the cancelled one silver.
        QCOMPARE(w->grid().cellColours(0, QStringLiteral("HATIRLATMATARIHI")).foreground, QColor(Qt::red));
        // The old reminder's date gets no colour of its own, which shows that the red belongs to
        // the day and not to the column.
        QVERIFY(!w->grid().cellColours(1, QStringLiteral("HATIRLATMATARIHI")).foreground.isValid());
        QCOMPARE(w->grid().cellColours(0, QStringLiteral("SONUC")).background, QColor(192, 220, 192));
        QCOMPARE(w->grid().cellColours(1, QStringLiteral("SONUC")).background, QColor(192, 192, 192));
        // Typing changes the current reminder; "Kaydet" writes it.
        w->cmb_sonuc->setEditText(QStringLiteral("TAMAMLANDI"));
        // The second save has to change the same row. A second insert would be caught at the end,
        // where one row only may have this title.
        QVERIFY(w->btn_kaydetClick());
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Genel Hatırlatmalar")), shell::ModuleOpener::Outcome::Opened);
    Query q(db, db.defaultTransaction());
    q.prepare(
        QStringLiteral("select SIRKETKODU, CARIKODU, TEL, CEPTEL, EMAIL, ACIKLAMA, HATIRLATMATURU, SONUC, "
                       "HATIRLATMASONUCU, KAYITTARIHI from GENELHATIRLATMA where CARIUNVAN = :t"));
    q.bind(QStringLiteral("t"), QStringLiteral("Yeni Müşteri AŞ"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), test::kTestCompany);
    QCOMPARE(q.value(1).toString(), QStringLiteral("120.01"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("info@yeni.com.tr"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("Tahsilat için ara"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("GENEL"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("TAMAMLANDI"));
    // The reminder has two states, its own and that of the reminding. Only the first was typed, so
    // the other keeps its starting value.
    QCOMPARE(q.value(8).toString(), QStringLiteral("DEVAM EDİYOR"));
    QCOMPARE(q.value(9).toDateTime().date(), kToday);
    QVERIFY(!q.next());
}

void TestMessaging::generalReminders_copyAndDeleteCommitAndStayInTheCompany()
{
    Desk d;
    Database& db = d.t.db();
    reminder(db, test::kTestCompany, QStringLiteral("Ali Ltd"), day(1));
    // Another company's reminder. Its key is known here, and the next call shows that knowing it
    // is not enough to delete it.
    const qint64 other = reminder(db, QStringLiteral("02"), QStringLiteral("Başka"), day(1));
    GeneralReminders book(db, d.session.ctx);
    // The outcome says that there was nothing to do; no error is raised, since for this company
    // the record does not exist.
    QCOMPARE(book.remove(other).status, shell::RecordOutcome::Status::Nothing);
    Tfrm_genelhatirlatmalar w(d.session, d.messages);
    // The window opened on its first reminder without any further call, so the copy and the
    // deletion both work on the row that is current by then.
    QVERIFY(w.btn_kopyalaClick());
    QCOMPARE(reminderTitles(w), (QStringList{QStringLiteral("Ali Ltd"), QStringLiteral("Ali Ltd")}));
    QVERIFY(w.btn_silClick());
    QCOMPARE(reminderTitles(w), QStringList{QStringLiteral("Ali Ltd")});
    db.defaultTransaction().rollbackWrites();  // what was committed stays
    QCOMPARE(Query::scalar(db, db.defaultTransaction(),
                           QStringLiteral("select count(*) from GENELHATIRLATMA where SIRKETKODU = '01'"))
                 .toInt(),
             1);
    // One reminder of each company is left: the original or its copy, and the one that the other
    // company's user would miss.
    QCOMPARE(Query::scalar(db, db.defaultTransaction(), QStringLiteral("select count(*) from GENELHATIRLATMA")).toInt(),
             2);
}

// ---- Announcements ----

namespace {

qint64 announcement(Database& db, const QString& company, const QString& name, const QString& department)
{
    // The subject is filled in and the lock is open, so a test that changes or locks the entry
    // begins from a complete one.
    return test::insertRow(db, QStringLiteral("DUYURU"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCDUYURU"),
                           {{QStringLiteral("SIRKETKODU"), company},
                            {QStringLiteral("DUYURUADI"), name},
                            {QStringLiteral("DUYURUKONUSU"), QStringLiteral("Genel")},
                            {QStringLiteral("DUYURUTARIHI"), day(0, QTime(9, 0))},
                            {QStringLiteral("DEPARTMAN"), department},
                            {QStringLiteral("KILIT"), QStringLiteral("H")}});
}

QStringList announcementNames(Dataset& ds)
{
    // Reads the names in the list's order; most tests then compare the entire list or just its
    // first entry.
    QStringList names;
    for (int r = 0; r < ds.rowCount(); ++r) names << ds.value(r, ds.fieldIndex(QStringLiteral("DUYURUADI"))).toString();
    return names;
}

}  // namespace

void TestMessaging::announcements_departmentListChecksOnEverySaveAndLockAll()
{
    Desk d;
    Database& db = d.t.db();
    // Set before the window is opened, since the department of the login decides which entries are
    // listed.
    d.session.ctx.departman = QStringLiteral("SATIŞ");
    announcement(db, test::kTestCompany, QStringLiteral("Satış toplantısı"), QStringLiteral("SATIŞ"));
    announcement(db, test::kTestCompany, QStringLiteral("Muhasebe kapanışı"), QStringLiteral("MUHASEBE"));
    announcement(db, test::kTestCompany, QStringLiteral("Bayram tatili"), QStringLiteral("GENEL"));
    const qint64 other =
        announcement(db, QStringLiteral("02"), QStringLiteral("Başka şirket"), QStringLiteral("GENEL"));
    // Without the full right and with the limit to own entries. For announcements "own" means the
    // user's department and those for "GENEL", so the one for accounting has to be missing.
    shell::Rights rights = test::rightsWithout({shell::Right::TAMYETKI});
    rights.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    test::grantRights(db, QStringLiteral("duyuru"), rights);
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_duyuru*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(announcementNames(w->dataset()),
                 (QStringList{QStringLiteral("Bayram tatili"), QStringLiteral("Satış toplantısı")}));
        // A new one: the subject is checked on "Kaydet".
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("DURUM")))->currentText(),
                 QStringLiteral("YAYINDA"));
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DEPARTMAN")))->text(), QStringLiteral("GENEL"));
        // The name is filled in and the subject is left out, so the refusal can only be about the
        // subject.
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DUYURUADI")))->setText(QStringLiteral("Yeni fiyatlar"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(d.messages.last(), QStringLiteral("Duyuru Konusu  Boş Olamaz."));
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DUYURUKONUSU")))->setText(QStringLiteral("Fiyat"));
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(announcementNames(w->dataset()).first(), QStringLiteral("Yeni fiyatlar"));
        // The saving press of "Değiştir" runs the same checks.
        QVERIFY(w->btn_degistirClick());
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DUYURUKONUSU")))->clear();
        QVERIFY(!w->btn_degistirClick());
        QCOMPARE(d.messages.last(), QStringLiteral("Duyuru Konusu  Boş Olamaz."));
        QVERIFY(w->btn_iptalClick());
        // Lock all: only this company's; then a change needs full rights; a copy stays locked.
        w->TumKayitlariKilitle1Click();
        QCOMPARE(d.messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        // The lock was set in the table, so the list has to be read again before the current entry
        // knows about it.
        w->dataset().refresh();
        w->dataset().first();
        QVERIFY(!w->btn_degistirClick());
        QCOMPARE(d.messages.last(), Announcements::kRecordLocked);
        // Copying leaves the source as it is and so is allowed on a locked entry, with the lock
        // copied along.
        QVERIFY(w->SpeedButton3Click());
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Duyurular")), shell::ModuleOpener::Outcome::Opened);
    Transaction& tr = db.defaultTransaction();
    // Three entries were there at the start and one was added, which makes four; the copy of a
    // locked one is the fifth. The entry of company 02 is looked at separately below.
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select count(*) from DUYURU where SIRKETKODU = '01' and KILIT = 'E'"))
            .toInt(),
        5);  // the company's four and the copy of a locked one
    QCOMPARE(
        Query::scalar(db, tr, QStringLiteral("select KILIT from DUYURU where KAYITNO = :k"), {{"k", other}}).toString(),
        QStringLiteral("H"));
}

void TestMessaging::announcements_refusalsNameTheMissingRight_data()
{
    // The right travels as an int, which Qt Test can store and print without the enumeration being
    // registered, and is turned back in the test.
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("save") << int(shell::Right::KAYIT) << "save"
                          << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Kaydet)";
    QTest::newRow("change") << int(shell::Right::DEGISTIRME) << "change"
                            << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Değiştirme)";
    QTest::newRow("delete") << int(shell::Right::SILME) << "delete"
                            << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Silme)";
}

void TestMessaging::announcements_refusalsNameTheMissingRight()
{
    QFETCH(int, right);
    QFETCH(QString, command);
    QFETCH(QString, message);
    Desk d;
    Database& db = d.t.db();
    announcement(db, test::kTestCompany, QStringLiteral("Bayram tatili"), QStringLiteral("GENEL"));
    // Everything is allowed except the one right of the row, so the refusal can't come from
    // another check.
    test::grantRights(db, QStringLiteral("duyuru"), test::rightsWithout({static_cast<shell::Right>(right)}));
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_duyuru*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        // Opening a new entry needs no right to save; the refusal comes with the save itself. The
        // change is refused on its first press, before the boxes open.
        if (command == QStringLiteral("save")) {
            QVERIFY(w->btn_yeniClick());
            QVERIFY(!w->btn_kaydetClick());
        } else if (command == QStringLiteral("change")) {
            QVERIFY(!w->btn_degistirClick());
            QVERIFY(w->isRecordLocked());
        } else {
            QVERIFY(!w->btn_silClick());
        }
        QCOMPARE(d.messages.last(), message);
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Duyurular")), shell::ModuleOpener::Outcome::Opened);
    // The single entry is still there in all three cases: not added to and not deleted.
    QCOMPARE(Query::scalar(db, db.defaultTransaction(), QStringLiteral("select count(*) from DUYURU")).toInt(), 1);
}

void TestMessaging::announcements_reportFiltersTheCompanysRowsAndNeedsThePrintRight_data()
{
    // The rows are the filters and the names they must leave. Company 02 has an entry with the
    // same text as "Zam", so each row also checks the company.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("toDays");  // the "to" date from today; 99: none
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << "" << false << "" << 99 << QStringList{"Zam", "Toplantı", "İndirim"};
    // The entry "Zam" is dated today at 17:30. An end date taken as midnight would lose it.
    QTest::newRow("to today takes the whole day")
        << "" << false << "" << 0 << QStringList{"Zam", "Toplantı", "İndirim"};
    QTest::newRow("to yesterday") << "" << false << "" << -1 << QStringList{"Toplantı"};
    QTest::newRow("text equal") << "%10 zam" << false << "" << 99 << QStringList{"Zam"};
    // The percent sign is a wildcard in SQL's LIKE. Taken as one here, "%1" would also find "10
    // indirim"; taken as typed it finds only "%10 zam".
    QTest::newRow("contains a percent sign as typed") << "%1" << true << "" << 99 << QStringList{"Zam"};
    // The text is stored with a back-quote in place of the apostrophe, so the search text has to
    // go through the same change before it is compared.
    QTest::newRow("contains an apostrophe") << "O'Brien" << true << "" << 99 << QStringList{"Toplantı"};
    QTest::newRow("state") << "" << false << "ARŞİV" << 99 << QStringList{"İndirim"};
}

void TestMessaging::announcements_reportFiltersTheCompanysRowsAndNeedsThePrintRight()
{
    QFETCH(QString, text);
    QFETCH(bool, contains);
    QFETCH(QString, state);
    QFETCH(int, toDays);
    QFETCH(QStringList, names);
    Desk d;
    Database& db = d.t.db();
    const auto row = [&](const QString& company, const QString& name, const QString& body, const QDateTime& when,
                         const QString& rowState) {
        test::insertRow(db, QStringLiteral("DUYURU"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCDUYURU"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("DUYURUADI"), name},
                         {QStringLiteral("ACIKLAMA"), body},
                         {QStringLiteral("DUYURUTARIHI"), when},
                         {QStringLiteral("DURUM"), rowState}});
    };
    row(test::kTestCompany, QStringLiteral("Zam"), QStringLiteral("%10 zam"), day(0, QTime(17, 30)),
        QStringLiteral("YAYINDA"));
    row(test::kTestCompany, QStringLiteral("Toplantı"), QStringLiteral("O`Brien ile toplantı"), day(-3),
        QStringLiteral("YAYINDA"));
    row(test::kTestCompany, QStringLiteral("İndirim"), QStringLiteral("10 indirim"), day(0), QStringLiteral("ARŞİV"));
    row(QStringLiteral("02"), QStringLiteral("Başka"), QStringLiteral("%10 zam"), day(0), QStringLiteral("YAYINDA"));
    shell::Rights rights = shell::Rights::full();
    test::grantRights(db, QStringLiteral("duyuru"), rights);
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QStringList found;
    bool refused = false;
    // The handler serves two windows. The announcements open the report through the same opener,
    // so the inner call for the report runs during the outer one.
    opener.setShower([&](QDialog& dialog) {
        if (auto* report = qobject_cast<Tfrm_duyuraporlari*>(&dialog)) {
            QVERIFY(!report->list().isOpen());  // it opens with an empty list
            report->mem_aciklama->setPlainText(text);
            report->chk_icinde->setChecked(contains);
            report->cmb_durum->setEditText(state);
            // 99 leaves the end date's box as it was, empty, for the rows that don't limit the
            // date.
            if (toDays != 99)
                report->edt_tarih2->setText(kToday.addDays(toDays).toString(QStringLiteral("dd.MM.yyyy")));
            report->Listele1Click();
            Dataset& rows = report->list();
            for (int r = 0; r < rows.rowCount(); ++r)
                found << rows.value(r, rows.fieldIndex(QStringLiteral("DUYURUADI"))).toString();
            return;
        }
        auto* w = qobject_cast<Tfrm_duyuru*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QVERIFY(w->DuyuruRaporlari1Click());
        // Without the print right the report is refused.
        test::grantRights(db, QStringLiteral("duyuru"), test::rightsWithout({shell::Right::RAPOR}));
        Tfrm_duyuru second(d.session, d.messages);
        second.setOpener(&opener);
        second.FormShow();
        refused = !second.DuyuruRaporlari1Click();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Duyurular")), shell::ModuleOpener::Outcome::Opened);
    // The rows check which entries are found and not their order, so both lists are sorted before
    // they are compared.
    found.sort();
    names.sort();
    QCOMPARE(found, names);
    QVERIFY(refused);
    QVERIFY(d.messages.last().startsWith(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")));
    // An entry counts as recent for about a week: six days ago is still within it, eight days ago
    // is not.
    QVERIFY(Announcements::recent(day(-6, QTime(0, 1))));
    QVERIFY(!Announcements::recent(day(-8)));
}

// ---- The e-mail form ----

void TestMessaging::mailForm_checksThenSendsTheMailWithTheSettingsTab_data()
{
    // Each row ends in a message: the two checks made before sending, the success, or the server's
    // refusal, of which only the beginning is fixed.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("refusedLogin");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sent") << "cevirmen@example.com"
                          << "Dosya ektedir." << false << Tfrm_mailgonder::kSent;
    QTest::newRow("no address") << ""
                                << "Dosya ektedir." << false << Tfrm_mailgonder::kNoRecipient;
    // The body consists of blanks, which have to count as no text.
    QTest::newRow("no body") << "cevirmen@example.com"
                             << "  " << false << Tfrm_mailgonder::kNoBody;
    QTest::newRow("login refused") << "cevirmen@example.com"
                                   << "Dosya ektedir." << true << "Hata : ";
}

void TestMessaging::mailForm_checksThenSendsTheMailWithTheSettingsTab()
{
    QFETCH(QString, address);
    QFETCH(QString, body);
    QFETCH(bool, refusedLogin);
    QFETCH(QString, shown);
    Desk d;
    // True when both checks will pass and the form really connects. Only then is a peer started,
    // so the refused rows run without any server.
    const bool contacts = !address.isEmpty() && !body.trimmed().isEmpty();
    std::optional<test::SmtpListener> server;
    if (contacts) server.emplace(test::SmtpListener::Options{false, refusedLogin});
    const QString host = server ? server->host() : QStringLiteral("127.0.0.1");
    // Six lines this time: the last, "atLogin", is the kind of login that the form shows. The
    // display name "Büro" has a Turkish letter, so the file is written in the code page it is read
    // in.
    writeFile(EmailDialogSettings::settingsFilePath(d.folder.path()),
              cp1254::encode(host + QStringLiteral("\r\nBüro\r\nburo@example.com\r\ns3cret\r\n25\r\natLogin\r\n")));
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    bool accepted = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_mailgonder*>(&dialog);
        QVERIFY(w);
        QCOMPARE(w->edt_aliciadi->text(), QStringLiteral("Ayşe Çevirmen"));
        QCOMPARE(w->edt_kimlikdogrulama->text(), QStringLiteral("atLogin"));
        QCOMPARE(w->edt_sifre->echoMode(), QLineEdit::Password);
        // The settings tab's button goes back to the mail, which is sent with those settings.
        w->PageControl1->setCurrentIndex(1);
        w->Button1->click();
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        w->edt_mailkonusu->setText(QStringLiteral("Çeviri"));
        w->edt_mailaciklama->setPlainText(body);
        accepted = w->BitBtn10Click();
        // The dialog's result and the slot's return value must agree, as in the shared mail
        // dialog.
        QCOMPARE(w->result() == QDialog::Accepted, accepted);
    });
    QCOMPARE(opener.open(shell::MailFormRequest{address, QStringLiteral("Ayşe Çevirmen")}),
             shell::ModuleOpener::Outcome::Opened);
    if (server) server->finish();
    QVERIFY2(d.messages.last().startsWith(shown), qPrintable(d.messages.last()));
    QCOMPARE(accepted, shown == Tfrm_mailgonder::kSent);
    if (server) {
        QCOMPARE(server->messages.size(), accepted ? 1 : 0);
        // "Çeviri" can't stand in a header as it is. It has to be an encoded word, and those begin
        // with "=?".
        if (accepted) QVERIFY(server->messages.first().contains("Subject: =?"));
    }
}

// ---- The document log ----

void TestMessaging::documentLog_numbersAreHighestPlusOneAndPagesListTheirKind()
{
    Desk d;
    Database& db = d.t.db();
    // Numbers contain the day they were given, so the fixtures have to carry today's stamp to
    // count in today's sequence.
    const QString stamp = kToday.toString(QStringLiteral("ddMMyy"));
    const auto entry = [&](const QString& kind, const QString& number, const QString& sender) {
        test::insertRow(db, QStringLiteral("EVRAKTAKIBI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCEVRAKTAKIBI"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("KAYITTURU"), kind},
                         {QStringLiteral("EVRAKNO"), number},
                         {QStringLiteral("GONDERENADI"), sender},
                         {QStringLiteral("ISLEMTARIHI"), day(0)}});
    };
    // Two faxes were entered and the first one deleted: the next is 8, not "listed + 1".
    entry(QStringLiteral("FAX"), QStringLiteral("F-") + stamp + QStringLiteral("-7"), QStringLiteral("O'Brien"));
    entry(QStringLiteral("POSTA"), QStringLiteral("P-") + stamp + QStringLiteral("-1"), QStringLiteral("Ali"));
    test::grantRights(db, QStringLiteral("evrak takibi"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    int shown = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_faxposta*>(&dialog);
        QVERIFY(w);
        // The handler also runs for the second opening at the end of the test; the checks below
        // hold for a fresh window only and must not run again.
        if (++shown > 1) return;  // the quick menu's opening: the same window
        QCOMPARE(w->page(), QStringLiteral("FAX"));
        // Each page names its number after its kind.
        QStringList captions;
        for (const QString& page : DocumentLog::pages()) {
            w->showPage(page);
            captions << w->lbl_evrakno->text();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Fax  no"), QStringLiteral("Posta No"),
                                        QStringLiteral("Kargo No"), QStringLiteral("No")}));
        w->showPage(QStringLiteral("FAX"));
        QCOMPARE(w->list().rowCount(), 1);
        w->btn_yeniClick();
        w->setText(QStringLiteral("GONDERENADI"), QStringLiteral("Veli"));
        // Typed with the decimal comma. The stored amount is compared as 12.5 further down.
        w->setText(QStringLiteral("TURARI"), QStringLiteral("12,50"));
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->list().rowCount(), 2);
        QCOMPARE(w->list().asString(QStringLiteral("EVRAKNO")), QStringLiteral("F-") + stamp + QStringLiteral("-8"));
        QCOMPARE(w->list().value(QStringLiteral("TURARI")).toDouble(), 12.5);
        // An entry of "TÜMÜ" is numbered "T-…" and shows on none of the kind pages.
        w->showPage(QStringLiteral("TÜMÜ"));
        // "TÜMÜ" lists all kinds: the two faxes and the posted letter. It is a page of its own
        // with its own sequence, which is why the first number given there ends in 1.
        QCOMPARE(w->list().rowCount(), 3);
        w->btn_yeniClick();
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->list().asString(QStringLiteral("EVRAKNO")), QStringLiteral("T-") + stamp + QStringLiteral("-1"));
        w->edt_filtre_gonderen->setText(QStringLiteral("O'Brien"));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->list().rowCount(), 1);
        // A short date is read as the day it names; a text that is no date is
        // refused at its box and the list stays as it was, never listing everything.
        w->edt_filtre_gonderen->clear();
        // Today written without leading zeros, and below it yesterday with a two-digit year. A
        // range from today to yesterday is empty, so zero rows show that both boxes were read.
        w->edt_filtre_tarih1->setText(kToday.toString(QStringLiteral("d.M.yyyy")));
        w->edt_filtre_tarih2->setText(kToday.addDays(-1).toString(QStringLiteral("d.M.yy")));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->list().rowCount(), 0);
        w->edt_filtre_tarih2->setText(QStringLiteral("32.13.2026"));
        // The refusal leaves the list alone. It had no rows before and has none now, where a box
        // treated as empty would have brought all of them back.
        QVERIFY(!w->btn_listeleClick());
        QCOMPARE(d.messages.last(), displayformat::kInvalidDate);
        QCOMPARE(w->list().rowCount(), 0);
        // The boxes past the names: entered today and not yet processed are the two new entries.
        w->edt_filtre_tarih2->clear();
        // The two entries made in the window carry "H"; the two fixtures have no value there and
        // so are not found.
        w->cmb_filtre_islemdurumu->setCurrentText(QStringLiteral("H"));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->list().rowCount(), 2);
        w->cmb_filtre_islemdurumu->setCurrentText(QString());
        // No entry has a delivery date, so a start date for the delivery leaves nothing.
        w->edt_filtre_teslim1->setText(kToday.toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->list().rowCount(), 0);
        w->edt_filtre_teslim1->clear();
        w->showPage(QStringLiteral("FAX"));
        // The two faxes. The entry numbered with "T-" is not among them.
        QCOMPARE(w->list().rowCount(), 2);
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Evrak Takibi")),
             shell::ModuleOpener::Outcome::Opened);
    // The quick menu calls the module by its rights name and not by its menu path; both have to
    // arrive at the same window.
    QCOMPARE(opener.OpenQuickMenuModule(QStringLiteral("evrak takibi")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, 2);
}

// Two users saving log entries at once, on a server as the program runs in
// an office: each number is given once, the second user waits for the first
// (also on the day's first entry, when there is no row to lock) and no
// engine text reaches anyone.
void TestMessaging::documentLog_twoUsersNumberingAtOnce_neverShareANumber()
{
    const QString prefix = test::serverPrefix();
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t;
    const shell::LoginContext ctx = test::login(QStringLiteral("mehmet"));
    // The test's own connection is given up before the two users connect through the server, since
    // they come to the same file another way.
    t.db().detach();

    // Enough rounds that the two are certain to meet while numbering; 200 entries in all.
    constexpr int kEach = 100;
    // Counted by both threads, so it has to be atomic. A plain int could lose an increment.
    std::atomic<int> failures{0};
    // One list for each thread, so neither writes where the other does. They are read after both
    // threads have been joined.
    QStringList firstFailure[2];
    const auto user = [&](int n) {
        // Each user has a connection and a transaction of his own, as on two computers. Sharing
        // one would put both in the same transaction, and there would be nothing to wait for.
        Database db;
        db.attach(prefix + t.path(), TestDatabase::params());
        db.defaultTransaction().start();
        DocumentLog log(db, ctx);
        for (int i = 0; i < kEach; ++i) {
            try {
                (void)log.save(log.newEntry(QStringLiteral("FAX")));
            } catch (const DbError& e) {
                // The old value is compared, so only the very first failure is kept. Later ones
                // are usually its consequences.
                if (failures++ == 0) firstFailure[n] << e.message();
            }
        }
        db.detach();
    };
    std::thread first(user, 0), second(user, 1);
    first.join();
    second.join();
    QVERIFY2(failures == 0, qPrintable((firstFailure[0] + firstFailure[1]).join('\n')));

    Database db;
    // Attached by the path alone, without the server's prefix, now that both users are gone.
    db.attach(t.path(), TestDatabase::params());
    Transaction& tr = db.defaultTransaction();
    tr.start();
    // 200 rows and, in the next check, 200 different numbers: no entry was lost and no number was
    // given twice.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from evraktakibi")).toInt(), 2 * kEach);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(distinct evrakno) from evraktakibi")).toInt(),
             2 * kEach);
    const QString stamp = QStringLiteral("F-") + kToday.toString(QStringLiteral("ddMMyy")) + QLatin1Char('-');
    // The last number is 200, and with 200 different numbers that means none was skipped.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from evraktakibi where evrakno = :n"),
                           {{QStringLiteral("n"), stamp + QString::number(2 * kEach)}})
                 .toInt(),
             1);
}

// "Fax Ara" and its picker "Evrak Takibi Arama": the search in capitals (a
// letter typed small is searched as the box shows it, a capital), the column
// as stored (a name stored in small letters is not found), the
// company's entries only; the window moves to the chosen entry on its own
// kind's page; a cancelled pick moves nothing.
void TestMessaging::documentLog_pickerSearchesInCapitalsAndTheWindowMovesToTheEntry()
{
    Desk d;
    Database& db = d.t.db();
    const auto entry = [&](const QString& kind, const QString& sender, const QString& company = test::kTestCompany) {
        return test::insertRow(db, QStringLiteral("EVRAKTAKIBI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCEVRAKTAKIBI"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("KAYITTURU"), kind},
                                {QStringLiteral("GONDERENADI"), sender},
                                {QStringLiteral("ISLEMTARIHI"), day(0)}});
    };
    // Four entries: two of this company in capitals, one in small letters, and one in company 02
    // that would match the search "İSM" just as well.
    entry(QStringLiteral("FAX"), QStringLiteral("ALİ KAYA"));
    const qint64 post = entry(QStringLiteral("POSTA"), QStringLiteral("İSMAİL ŞEN"));
    entry(QStringLiteral("FAX"), QStringLiteral("ismet küçük"));
    entry(QStringLiteral("FAX"), QStringLiteral("İSMAİL BAŞKA"), QStringLiteral("02"));
    test::grantRights(db, QStringLiteral("evrak takibi"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    // The picker's search as its bar runs it: the box has turned the typed "ism" into "İSM".
    shell::PickerQuery picker(db, db.defaultTransaction(), d.session.ctx, DocumentLog::pickerDefinition());
    picker.openFirstList();
    // The first list holds the company's three entries, the one in small letters included. It can
    // be seen and chosen there, though not found by the search.
    QCOMPARE(picker.list().rowCount(), 3);
    QVERIFY(DocumentLog::pickerDefinition().upperCaseTyping);
    // Builds the search the picker's bar would build for the sender column and gives back the
    // names found. contains switches from the beginning of the text to anywhere in it.
    const auto found = [&picker](const QString& text, bool contains) {
        shell::PickerSearch search;
        search.text = text;
        search.column = QStringLiteral("GONDERENADI");
        search.contains = contains;
        picker.search(search);
        QStringList names;
        // The rest of the rows have to be fetched before they are counted, as the list comes in
        // portions.
        picker.list().fetchAll();
        for (int r = 0; r < picker.list().rowCount(); ++r)
            names << picker.list().value(r, picker.list().fieldIndex(QStringLiteral("GONDERENADI"))).toString();
        return names;
    };
    QCOMPARE(found(QStringLiteral("İSM"), false), QStringList{QStringLiteral("İSMAİL ŞEN")});
    QCOMPARE(found(QStringLiteral("ŞEN"), true), QStringList{QStringLiteral("İSMAİL ŞEN")});
    QCOMPARE(found(QStringLiteral("İSMET"), false), QStringList{});

    // Typed into the picker's box: it shows capitals and searches them.
    {
        shell::PickerWindow window(d.session, d.messages, DocumentLog::pickerDefinition());
        window.show();
        // Typed key by key, because the change to capitals hangs on the typing. It follows the
        // Turkish alphabet: a small i becomes "İ" and not "I".
        QTest::keyClicks(window.edt_ara, QStringLiteral("ism"));
        QCOMPARE(window.edt_ara->text(), QStringLiteral("İSM"));
        window.list().fetchAll();
        QCOMPARE(window.list().rowCount(), 1);
    }
    QString pageAfter, senderAfter, pageAfterCancel;
    qint64 keyAfter = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_faxposta*>(&dialog);
        QVERIFY(w);
        QVERIFY(w->pickEntry);  // the program's picker
        // The search was started from the fax page and the chosen entry is a posted letter. The
        // window has to go by the entry's own kind and change to that page.
        w->pickEntry = [post] { return std::optional<std::pair<qint64, QString>>({post, QStringLiteral("POSTA")}); };
        QVERIFY(w->findEntry(QStringLiteral("FAX")));
        pageAfter = w->page();
        senderAfter = w->list().asString(QStringLiteral("GONDERENADI"));
        keyAfter = w->list().value(QStringLiteral("KAYITNO")).toLongLong();
        w->pickEntry = [] { return std::optional<std::pair<qint64, QString>>(); };
        // The window was on POSTA. Asking for a cargo entry and cancelling returns false and
        // leaves the window on the KARGO page, so the page follows the kind asked for even when no
        // entry was chosen.
        QVERIFY(!w->findEntry(QStringLiteral("KARGO")));
        pageAfterCancel = w->page();
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Evrak Takibi")),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(pageAfter, QStringLiteral("POSTA"));
    QCOMPARE(senderAfter, QStringLiteral("İSMAİL ŞEN"));
    QCOMPARE(keyAfter, post);
    QCOMPARE(pageAfterCancel, QStringLiteral("KARGO"));
}

// ---- The call list and the call log ----

namespace {

qint64 callEntry(Database& db, const QString& person, const QString& firm, const QVariantHash& more = {},
                 const QString& company = test::kTestCompany)
{
    // The three columns that the tests name most often come as arguments, the others as a list of
    // extra values. Columns not given stay NULL, which several tests use for "has no address" or
    // "was not talked to".
    test::Columns columns = {{QStringLiteral("SIRKETKODU"), company},
                             {QStringLiteral("ADISOYADI"), person},
                             {QStringLiteral("FIRMAADI"), firm}};
    for (auto it = more.cbegin(); it != more.cend(); ++it) columns.append({it.key(), it.value()});
    return test::insertRow(db, QStringLiteral("CALLLIST"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCALLLIST"),
                           columns);
}

QStringList listed(Dataset& ds, const QString& field)
{
    QStringList out;
    // All rows are needed, so they are fetched first. The loop moves the dataset's current row and
    // leaves it on the last; a test that goes on to work with the window's entry has to set the
    // row again.
    ds.fetchAll();
    for (int row = 0; row < ds.rowCount(); ++row) {
        ds.setCurrentRow(row);
        out << ds.value(field).toString();
    }
    return out;
}

const QString kCallListMenu = QStringLiteral("[Sektörel]/Ofis Yönetimi/Call (Arama) Listesi");

}  // namespace

void TestMessaging::callList_newEntryIsCheckedThenSavedOnce_data()
{
    // The first two rows miss one required value each, the third has both. An empty refusal stands
    // for a save that succeeds.
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no work telephone") << ""
                                       << "ACME" << CallList::kNoPhone;
    QTest::newRow("no firm") << "2125550000"
                             << "" << CallList::kNoFirm;
    QTest::newRow("complete") << "2125550000"
                              << "ACME"
                              << "";
}

void TestMessaging::callList_newEntryIsCheckedThenSavedOnce()
{
    QFETCH(QString, phone);
    QFETCH(QString, firm);
    QFETCH(QString, refusal);
    Desk d;
    Database& db = d.t.db();
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QVERIFY(w->btn_yeniClick());
        const auto text = [w](const char* column) {
            return qobject_cast<QComboBox*>(w->editors().editor(QString::fromLatin1(column)))->currentText();
        };
        // A new entry starts as "not talked to" on the first list, without the user having to
        // choose either.
        QCOMPARE(text("SONUC"), CallList::kNotTalked);
        QCOMPARE(text("LISTETURU"), CallList::kFirstList);
        w->editors().setText(QStringLiteral("ISTEL1"), phone);
        w->editors().setText(QStringLiteral("FIRMAADI"), firm);
        w->editors().setText(QStringLiteral("ADISOYADI"), QStringLiteral("Ayşe Kaya"));
        // "No" to the question saves nothing and keeps the entry open.
        d.messages.answers = {false};
        QVERIFY(!w->btn_kaydetClick());
        QVERIFY(w->isNewRecord());
        // The same values a second time, with the question now answered by yes. The checks run at
        // this point, and a refused entry has to stay open for correction.
        const bool saved = w->btn_kaydetClick();
        QCOMPARE(saved, refusal.isEmpty());
        if (!saved) {
            QCOMPARE(d.messages.last(), refusal);
            QVERIFY(w->isNewRecord());
            return;
        }
        // After the save the boxes are closed again. The list holds one entry, so the answer "No"
        // above did not store one already.
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->dataset().asString(QStringLiteral("KAYDIALANADI")), d.session.ctx.kullanici);
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    Transaction& tr = db.defaultTransaction();
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from CALLLIST")).toInt(), refusal.isEmpty() ? 1 : 0);
}

void TestMessaging::callList_ownEntriesAndTheChangeRight()
{
    Desk d;
    Database& db = d.t.db();
    const QString me = d.session.ctx.kullanici;
    // What makes an entry the user's own is the caller's name. The second has another caller, and
    // the third has the right caller but the wrong company.
    const qint64 mine = callEntry(db, QStringLiteral("Ali"), QStringLiteral("A Ltd"), {{"ARAYANADI", me}});
    callEntry(db, QStringLiteral("Veli"), QStringLiteral("V Ltd"), {{"ARAYANADI", QStringLiteral("başkası")}});
    callEntry(db, QStringLiteral("Can"), QStringLiteral("Başka şirket"), {{"ARAYANADI", me}}, QStringLiteral("02"));
    // Neither the right to change nor the full right, and the limit to own entries switched on.
    shell::Rights rights = test::rightsWithout({shell::Right::DEGISTIRME, shell::Right::TAMYETKI});
    rights.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("E"));
    test::grantRights(db, QStringLiteral("calllist"), rights);
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(listed(w->dataset(), QStringLiteral("KAYITNO")), QStringList{QString::number(mine)});
        // The comparison above has moved through the list, so the current row is put back on the
        // entry before the command is tried.
        w->dataset().first();
        // "Görüşüldü" is a change: refused without the right, nothing written.
        QVERIFY(!w->Gorusuldu1Click());
        QVERIFY(d.messages.last().startsWith(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")));
        // Typing on the special page opens the entry for change: refused alike, the value restored.
        auto* code = qobject_cast<QLineEdit*>(w->editors().editor(QStringLiteral("OZELKOD1")));
        // setText alone does not count as typing, as Qt emits textEdited only for the user's own
        // input. The signal is therefore sent by hand.
        code->setText(QStringLiteral("X"));
        emit code->textEdited(QStringLiteral("X"));
        QVERIFY(w->isRecordLocked());
        QCOMPARE(code->text(), QString());
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    Transaction& tr = db.defaultTransaction();
    // The entry was stored without a result. It has to be NULL still, so the refused command
    // really wrote nothing.
    QVERIFY(
        Query::scalar(db, tr, QStringLiteral("select SONUC from CALLLIST where KAYITNO = :k"), {{"k", mine}}).isNull());
}

void TestMessaging::callList_filterComparesStoredTextsAndStaysInTheCompany()
{
    Desk d;
    Database& db = d.t.db();
    CallList book(db, d.session.ctx);
    // Texts are stored as every writer stores them: the apostrophe as a back-quote.
    columns::RecordValues a = book.newEntry();
    // Saved through the book and not with a plain insert, so the texts go through the program's
    // own changes before they reach the table.
    a.set(QStringLiteral("ISTEL1"), QStringLiteral("1"));
    a.set(QStringLiteral("FIRMAADI"), QStringLiteral("O'Brien Ltd"));
    a.set(QStringLiteral("OZELKOD1"), QStringLiteral("A'1"));
    a.set(QStringLiteral("CEPTEL1"), QStringLiteral("5321112233"));
    const qint64 first = book.save(a).key;
    columns::RecordValues b = book.newEntry();
    b.set(QStringLiteral("ISTEL1"), QStringLiteral("2"));
    b.set(QStringLiteral("FIRMAADI"), QStringLiteral("Beta"));
    b.set(QStringLiteral("OZELKOD1"), QStringLiteral("B"));
    const qint64 second = book.save(b).key;
    // Company 02 has the same special code, already in its stored form. Each search for that code
    // below would also find this entry if the company were forgotten.
    const qint64 foreign =
        callEntry(db, QStringLiteral("Dış"), QStringLiteral("Dış"), {{"OZELKOD1", "A`1"}}, QStringLiteral("02"));
    // Opens a list statement in a dataset of its own and gives back its keys, so a filter can be
    // checked without a window.
    const auto keys = [&](const columns::ListStatement& s) {
        Dataset ds(db, db.defaultTransaction());
        s.openIn(ds);
        return listed(ds, QStringLiteral("KAYITNO"));
    };
    const QString k1 = QString::number(first);
    const QString k2 = QString::number(second);
    CallListFilter f;
    QCOMPARE(keys(book.filtered(f)), (QStringList{k1, k2}));
    f.arayan = QStringLiteral("O'Brien");  // no caller of that name: nothing, and no broken statement
    QCOMPARE(keys(book.filtered(f)), QStringList{});
    f = {};
    // Typed with the apostrophe, stored with the back-quote. The filter has to make the same
    // change to find the entry.
    f.ozelKod1 = QStringLiteral("A'1");
    QCOMPARE(keys(book.filtered(f)), QStringList{k1});
    // The same box with "different from" switched on turns the choice round. Only this company's
    // other entry may come back.
    f.ozelKod1Different = true;
    QCOMPARE(keys(book.filtered(f)), QStringList{k2});
    f.ozelKod1.clear();  // different from nothing: compares with null, lists nothing
    QCOMPARE(keys(book.filtered(f)), QStringList{});
    f = {};
    // One of the two entries has a mobile number, so this box alone separates them.
    f.withMobile = true;
    QCOMPARE(keys(book.filtered(f)), QStringList{k1});
    f = {};
    // A range of one day takes in the entries saved today, whatever the time. Ending it yesterday,
    // below, leaves nothing.
    f.kayitFrom = kToday;
    f.kayitTo = kToday;
    QCOMPARE(keys(book.filtered(f)), (QStringList{k1, k2}));
    f.kayitTo = kToday.addDays(-1);
    QCOMPARE(keys(book.filtered(f)), QStringList{});
    // The selection lists the company's entries only.
    QCOMPARE(keys(book.selection({second, foreign})), QStringList{k2});
    Dataset stored(db, db.defaultTransaction());
    book.list(false).openIn(stored);
    stored.locate(QStringLiteral("KAYITNO"), first);
    // The stored form of the name can be seen here: the typed apostrophe has become a back-quote.
    QCOMPARE(stored.asString(QStringLiteral("FIRMAADI")), QStringLiteral("O`Brien Ltd"));
}

void TestMessaging::callList_callLogOfAnEntryRecordsTheCallWithTheRunTogetherName()
{
    Desk d;
    Database& db = d.t.db();
    const qint64 entry = callEntry(db, QStringLiteral("Ayşe"), QStringLiteral("Kaya Ltd"),
                                   {{"ISTEL1", "2125550000"}, {"CEPTEL1", "5321234567"}});
    // The entry's calls open in the call log, behind its own module.
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    // The calls open in a window with a rights module of its own, so the right for the call list
    // alone would not be enough.
    test::grantRights(db, QStringLiteral("callarama"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    const QDateTime start(kToday, QTime(10, 0));
    int calls = 0;
    opener.setShower([&](QDialog& dialog) {
        // Reached from inside the call list's part of the handler below: opening the calls of an
        // entry goes through the same opener.
        if (auto* log = qobject_cast<Tfrm_callarama*>(&dialog)) {
            ++calls;
            log->FormShow();
            QCOMPARE(log->dataset().rowCount(), 0);
            // The window takes the time from this function, so the start is fixed at ten o'clock.
            // It is replaced once more before the save to make the call last thirty minutes.
            log->now = [&] { return start; };
            // A new call starts running at once, and its start is the current time. The save ends
            // it and works out its length.
            QVERIFY(log->btn_yeniClick());
            QVERIFY(log->callRunning());
            qobject_cast<QComboBox*>(log->editors().editor(QStringLiteral("ARAMASONUCU")))
                ->setEditText(QStringLiteral("GÖRÜŞÜLDÜ"));
            log->now = [&] { return start.addSecs(30 * 60); };
            QVERIFY(log->btn_kaydetClick());
            QVERIFY(!log->callRunning());
            QCOMPARE(log->dataset().rowCount(), 1);
            return;
        }
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(w->calls().rowCount(), 0);
        QVERIFY(w->GorusmeAc1Click());
        // The call was stored by another window, so the list and the calls beside it have to be
        // read again.
        w->ListeyiGuncelle1Click();
        // The entry's calls beside it, the start and end as times of day.
        QCOMPARE(w->calls().rowCount(), 1);
        const Dataset& logged = w->calls();
        QCOMPARE(logged.displayText(0, logged.fieldIndex(QStringLiteral("ARAMABASSAATI"))), QStringLiteral("10:00"));
        QCOMPARE(logged.displayText(0, logged.fieldIndex(QStringLiteral("ARAMABITSAATI"))), QStringLiteral("10:30"));
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(calls, 1);
    Transaction& tr = db.defaultTransaction();
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select MUSTERIKAYITNO, MUSTERIADI, ARAMASURESI, ARAYANADI, ARAMASONUCU, SIRKETKODU "
                       "from CALLARAMA"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString::number(entry));
    // The person's and the firm's name are joined without a blank between them, and this is the
    // form in which the call is stored.
    QCOMPARE(q.value(1).toString(), QStringLiteral("AyşeKaya Ltd"));
    // The length is kept as a part of a day: 30 minutes are 30 / 1440 = 0.0208333.
    QVERIFY(qAbs(q.value(2).toDouble() - 0.0208333) < 1e-6);
    QCOMPARE(q.value(3).toString(), d.session.ctx.kullanici);
    QCOMPARE(q.value(4).toString(), QStringLiteral("GÖRÜŞÜLDÜ"));
    QCOMPARE(q.value(5).toString(), test::kTestCompany);
    QVERIFY(!q.next());
}

void TestMessaging::callList_workOrderAndQuickTaskCarryTheEntry()
{
    Desk d;
    Database& db = d.t.db();
    callEntry(db, QStringLiteral("Ayşe"), QStringLiteral("Kaya Ltd"),
              {{"ISTEL1", "2125550000"},
               {"CEPTEL1", "5321234567"},
               {"EKUNVAN", "C-7"},
               {"ISIL", "İZMİR"},
               {"ACIKLAMA", "Kombi arızası"}});
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    bool taskShown = false;
    opener.setShower([&](QDialog& dialog) {
        // The quick task's window, opened from the call list below. The entry's note has to arrive
        // there as the description of the work.
        if (auto* task = qobject_cast<Tfrm_gorevatama*>(&dialog)) {
            taskShown = true;
            QCOMPARE(task->edt_isaciklama->text(), QStringLiteral("Kombi arızası"));
            return;
        }
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QString caption;
        // The picker gets a caption and says whether it wants staff only. The answer is given for
        // staff alone, so a work order that asked among the customers would get nobody.
        w->pickAccount = [&](const QString& c, bool staffOnly) -> std::optional<QHash<QString, QString>> {
            caption = c;
            if (!staffOnly) return std::nullopt;
            return QHash<QString, QString>{{QStringLiteral("CARIKOD"), QStringLiteral("P-1")},
                                           {QStringLiteral("FIRMA_ADI"), QStringLiteral("Usta Mehmet")}};
        };
        QVERIFY(w->IsEmriOlustur1Click());
        QCOMPARE(caption, QStringLiteral("PERSONEL ARAMA"));
        QVERIFY(w->GorevOlustur1Click());
        // The request is also built directly, to look at two values the window does not show: the
        // kind "ARAMA" and the account code, which comes from the column EKUNVAN.
        const shell::TaskWindowRequest request = w->book().taskRequest(*w->currentEntry());
        QCOMPARE(request.gorev_evrakturu, QStringLiteral("ARAMA"));
        QCOMPARE(request.gorev_carikod, QStringLiteral("C-7"));
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(taskShown);
    Transaction& tr = db.defaultTransaction();
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select PERSONELKODU, PERSONELADI, SONUC, PERSONELSONUC1, DURUMU, CARIKOD, CARIUNVAN, "
                       "TEL1, CEPTEL, FIRMAYETKILISI, MUSTERIIL, SIKAYET, SIRKETKODU, FISNO from ISPROGRAMI"));
    q.execute();
    QVERIFY(q.next());
    // In the order of the select list above: the craftsman who was picked, the starting states,
    // and then the entry's own values in the work order's columns.
    const QStringList expected = {
        QStringLiteral("P-1"),      QStringLiteral("Usta Mehmet"), QStringLiteral("BEKLIYOR"),
        QStringLiteral("BEKLIYOR"), QStringLiteral("SERVİSTE"),    QStringLiteral("C-7"),
        QStringLiteral("Kaya Ltd"), QStringLiteral("2125550000"),  QStringLiteral("5321234567"),
        QStringLiteral("Ayşe"),     QStringLiteral("İZMİR"),       QStringLiteral("Kombi arızası"),
        test::kTestCompany};
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected.at(i));
    // The slip number differs from run to run, so only its length of 13 characters is checked.
    QCOMPARE(q.value(13).toString().size(), 13);
}

void TestMessaging::callList_accountCardAndImportFromTheWindow()
{
    Desk d;
    Database& db = d.t.db();
    callEntry(db, QStringLiteral("Ayşe Kaya"), QStringLiteral("Kaya Ltd"),
              {{"ISTEL1", "2125550000"}, {"CEPTEL1", "5321234567"}, {"ISIL", "İZMİR"}, {"ISEMAIL", "a@kaya.com"}});
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("liste.csv"));
    {
        // The inner block closes the file, so all of it is on the disk before the import opens it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The heading names the table's columns. The second line has no telephone, which the list
        // requires, and so must be left out.
        f.write("FIRMAADI;ISTEL1;ADISOYADI\nDemir A.Ş.;2165551111;Ali Demir\nTelefonsuz Ltd;;Veli\n");
    }
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        // The province and district boxes offer the account cards' lists.
        for (QComboBox* box : {qobject_cast<QComboBox*>(w->editors().editor(QStringLiteral("ISILCE"))),
                               qobject_cast<QComboBox*>(w->editors().editor(QStringLiteral("EVILCE"))), w->ComboBox1})
            QVERIFY(box && box->findText(QStringLiteral("CEYHAN")) >= 0);
        QVERIFY(
            qobject_cast<QComboBox*>(w->editors().editor(QStringLiteral("ISIL")))->findText(QStringLiteral("DÜZCE")) >=
            0);
        // The entry becomes an account card "S" + its key; a second time the name is taken.
        QVERIFY(w->CariKartOlustur1Click());
        QCOMPARE(d.messages.last(), CallList::kAccountCreated);
        QVERIFY(!w->CariKartOlustur1Click());
        QCOMPARE(d.messages.last(), CallList::kAccountExists);
        // "Veri Al": the rows with a telephone and a firm become entries; the other is refused.
        w->showImport = [&file](SheetImportWindow& wizard) {
            QVERIFY(wizard.loadFile(file));
            QVERIFY(wizard.importClick());
        };
        // The number of entries taken over: Demir A.Ş. alone.
        QCOMPARE(w->IceriyeVeriAl1Click(), 1);
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    Transaction& tr = db.defaultTransaction();
    const QStringList cards = test::rowTexts(
        db, tr,
        QStringLiteral("select FIRMA_ADI, YETKILI1, TEL1, CEP_TEL, IL, E_MAIL, KAYITTURU, MUSTERITIPI, SIRKETKODU, "
                       "'S' || FIRMA_KODU = CARIKOD from FIRMALAR"));
    QCOMPARE(cards.size(), 1);
    QVERIFY(cards.first().startsWith(
        QStringLiteral("Kaya Ltd|Ayşe Kaya|2125550000|5321234567|İZMİR|a@kaya.com|CARI KART|ALICI|01|")));
    // The imported entry gets the starting result and the first list too, like an entry made by
    // hand.
    QCOMPARE(test::rowTexts(db, tr,
                            QStringLiteral("select FIRMAADI, ISTEL1, ADISOYADI, SONUC, LISTETURU from CALLLIST where "
                                           "FIRMAADI = 'Demir A.Ş.'")),
             QStringList{QStringLiteral("Demir A.Ş.|2165551111|Ali Demir|GÖRÜŞÜLMEDİ|1.LİSTE")});
    // The entry from the start and the imported one. The line without a telephone left nothing
    // behind.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from CALLLIST")).toInt(), 2);
}

void TestMessaging::callList_bulkSmsAddressesEachEntryByPersonOrFirm_data()
{
    QTest::addColumn<bool>("byFirm");
    QTest::newRow("person") << false;
    QTest::newRow("firm") << true;
}

void TestMessaging::callList_bulkSmsAddressesEachEntryByPersonOrFirm()
{
    QFETCH(bool, byFirm);
    Desk d;
    Database& db = d.t.db();
    // One number is stored with blanks and the trunk 0, the other bare; both have to reach the
    // relay in the same form.
    callEntry(db, QStringLiteral("Ayşe"), QStringLiteral("Kaya Ltd"), {{"CEPTEL1", "0532 123 45 67"}});
    callEntry(db, QStringLiteral("Can"), QStringLiteral("Öz AŞ"), {{"CEPTEL1", "5339998877"}});
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    HttpPeer peer({"3409 OK", "ERR"});
    const SmsOperators ops = localOperators(peer.server());
    // The settings are written before the window is opened, because the operator's box is filled
    // from them.
    d.setIni(QStringLiteral("Sms/Araci1Adi"), ops.relayNames[0]);
    d.setIni(QStringLiteral("Sms/Araci1Adres"), ops.relayHosts[0]);
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QString summary;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        w->ComboBox6->setCurrentText(ops.relayNames[0]);
        w->edt_kullanici->setText(QStringLiteral("ali"));
        w->edt_sifre->setText(QStringLiteral("pw"));
        w->Memo2->setPlainText(QStringLiteral("Kampanya"));
        // The box chooses whom the salutation names, the firm or the person; the number is the
        // same either way.
        w->CheckBox4->setChecked(byFirm);
        w->relayPauseMs = 0;
        summary = w->BitBtn3Click();
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    peer.finish();
    QCOMPARE(peer.bodies.size(), 2);
    // The opening list is newest first: Can, then Ayşe.
    QCOMPARE(formField(peer.bodies.at(0), "to"), QStringLiteral("5339998877;"));
    QCOMPARE(formField(peer.bodies.at(1), "to"), QStringLiteral("5321234567;"));
    // The first request belongs to Can at Öz AŞ, as the list starts with the newest entry. The
    // name after "Sayın" has to fit the box.
    const QString first = byFirm ? QStringLiteral("Öz AŞ") : QStringLiteral("Can");
    QVERIFY2(
        formField(peer.bodies.at(0), "msjj").startsWith(QStringLiteral("Sayın ") + first + QStringLiteral(" Kampanya")),
        qPrintable(formField(peer.bodies.at(0), "msjj")));
    // One of two went: said so, never the operator's success text.
    QVERIFY2(summary.startsWith(QStringLiteral("1 mesaj gönderildi, 1 mesaj gönderilemedi.")), qPrintable(summary));
}

void TestMessaging::callList_bulkMailGoesOnlyToEntriesWithAnAddress()
{
    Desk d;
    Database& db = d.t.db();
    callEntry(db, QStringLiteral("Ayşe"), QStringLiteral("Kaya Ltd"), {{"ISEMAIL", "ayse@example.com"}});
    // No e-mail address. This entry is passed over and doesn't count as a failure.
    callEntry(db, QStringLiteral("Can"), QStringLiteral("Öz AŞ"));
    test::grantRights(db, QStringLiteral("calllist"), shell::Rights::full());
    // The company's title is set because the mail closes with it.
    d.session.ctx.sirketunvani = QStringLiteral("Norelsa Ticaret");
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    QList<shell::EmailWindowRequest> mails;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        w->mailPauseMs = 0;
        // Records the mails and reports them as delivered, so no server is needed. The pause
        // between two mails is switched off as well.
        w->sendMail = [&](const shell::EmailWindowRequest& r) {
            mails << r;
            return true;
        };
        w->edt_mailkonusu->setText(QStringLiteral("Duyuru"));
        w->Memo2->setPlainText(QStringLiteral("Yeni ürünler"));
        d.messages.answers = {false};
        // The question before the run is answered with "No" the first time, so no mail goes out.
        // The second press is answered with yes and sends one.
        QCOMPARE(w->BitBtn10Click(), 0);
        QCOMPARE(w->BitBtn10Click(), 1);
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().Edit5, QStringLiteral("ayse@example.com"));
    QCOMPARE(mails.first().Edit6, QStringLiteral("Duyuru"));
    // The salutation names the person and stands on a line of its own above the typed text.
    QVERIFY(mails.first().Memo2.startsWith(QStringLiteral("Sayın Ayşe\nYeni ürünler")));
    QVERIFY(mails.first().Memo2.contains(QStringLiteral("Norelsa Ticaret")));
    QCOMPARE(d.messages.last(), QStringLiteral("E-Mail İletilmiştir"));
}

void TestMessaging::callListPicker_containsOrBeginsWith_data()
{
    // found is the number of entries left. A third entry with a matching name lies in company 02
    // and may not be counted in any row.
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("begins") << false << "AYŞE" << 1;
    QTest::newRow("begins, middle text") << false << "KAYA" << 0;
    QTest::newRow("contains, middle text") << true << "KAYA" << 2;
    // A quotation mark is an ordinary character here: it finds nothing, and it must not raise an
    // error, which the check for messages at the end would show.
    QTest::newRow("quote in the text") << true << "\"" << 0;
}

void TestMessaging::callListPicker_containsOrBeginsWith()
{
    QFETCH(bool, contains);
    QFETCH(QString, text);
    QFETCH(int, found);
    Desk d;
    Database& db = d.t.db();
    callEntry(db, QStringLiteral("AYŞE KAYA"), QStringLiteral("A"));
    callEntry(db, QStringLiteral("MEHMET KAYA"), QStringLiteral("B"));
    callEntry(db, QStringLiteral("AYŞE KAYA"), QStringLiteral("Başka şirket"), {}, QStringLiteral("02"));
    shell::PickerWindow picker(d.session, d.messages, callListPickerDefinition());
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 2);
    picker.chk_icinde->setChecked(contains);
    // The change of the search box is reported by hand. The box for "contains" is set before,
    // since the search reads it at that moment.
    picker.edt_araChange(text);
    QCOMPARE(picker.list().rowCount(), found);
    QVERIFY(d.messages.shown.isEmpty());
}

void TestMessaging::callLog_lengthIsTheTrueDurationAlsoAcrossMidnight_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<double>("days");
    QTest::newRow("half an hour") << QDateTime(kToday, QTime(10, 0)) << QDateTime(kToday, QTime(10, 30)) << 0.0208333;
    // From 23:50 to 00:10 it is twenty minutes. Taking the times of day alone would give a
    // negative length of almost a whole day.
    QTest::newRow("across midnight") << QDateTime(kToday, QTime(23, 50)) << QDateTime(kToday.addDays(1), QTime(0, 10))
                                     << 20.0 / 1440.0;
}

void TestMessaging::callLog_lengthIsTheTrueDurationAlsoAcrossMidnight()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(double, days);
    Desk d;
    CallLog log(d.t.db(), d.session.ctx);
    // The call is started and finished in memory without being stored, since only the length that
    // finish works out is of interest.
    columns::RecordValues call = log.start(5, QStringLiteral("Ayşe"), start);
    CallLog::finish(call, end);
    QVERIFY(qAbs(call.number(QStringLiteral("ARAMASURESI")) - days) < 1e-6);
    // With the tolerance in the line above a tiny negative value could still pass, so the sign is
    // looked at as well.
    QVERIFY(call.number(QStringLiteral("ARAMASURESI")) > 0);
}

void TestMessaging::callLog_fromTheMenuStartsEmptyAndStoresCustomerZero()
{
    Desk d;
    Database& db = d.t.db();
    // A call that belongs to no entry has customer "0". It is in the company's log but must not be
    // listed when the window opens from the menu.
    test::insertRow(
        db, QStringLiteral("CALLARAMA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCALLARAMA"),
        {{QStringLiteral("SIRKETKODU"), test::kTestCompany}, {QStringLiteral("MUSTERIKAYITNO"), QStringLiteral("0")}});
    test::grantRights(db, QStringLiteral("callarama"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_callarama*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(w->dataset().rowCount(), 0);
        // Saving is what ends a running call. Without one there is nothing to do, and the button
        // says so by returning false.
        QVERIFY(!w->btn_kaydetClick());  // nothing to end while browsing
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(qobject_cast<QLineEdit*>(w->editors().editor(QStringLiteral("MUSTERIKAYITNO")))->text(),
                 QStringLiteral("0"));
        // After the save the list changes from empty to the company's calls, and therefore has two
        // rows and not one.
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->dataset().rowCount(), 2);  // the company's calls, the new one among them
        w->TumunuListele1Click();
        QCOMPARE(w->dataset().rowCount(), 2);
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Call Arama")), shell::ModuleOpener::Outcome::Opened);
}

// ---- The contacts of an account ----

void TestMessaging::contacts_listTheAccountsOwnAndSaveKeepsEntryDateAndWriter()
{
    Desk d;
    Database& db = d.t.db();
    // Each contact is a month old and was written by "eski", so a save that put in today's date or
    // the current user would be seen.
    const auto contact = [&](const QString& account, const QString& name, const QString& company) {
        return test::insertRow(db, QStringLiteral("ALTDEPARTMAN"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCALTDEPARTMAN"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("CARIKOD"), account},
                                {QStringLiteral("ADISOYADI"), name},
                                {QStringLiteral("KULLANICI"), QStringLiteral("eski")},
                                {QStringLiteral("KAYITTARIHI"), day(-30)}});
    };
    const qint64 old = contact(QStringLiteral("C1"), QStringLiteral("Ali Er"), test::kTestCompany);
    // The right company with the wrong account, and after it the right account in the wrong
    // company. The list must leave out both.
    contact(QStringLiteral("C2"), QStringLiteral("Başka Cari"), test::kTestCompany);
    contact(QStringLiteral("C1"), QStringLiteral("Başka Şirket"), QStringLiteral("02"));
    test::grantRights(db, QStringLiteral("cari"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_altdepartman*>(&dialog);
        QVERIFY(w);
        QCOMPARE(listed(w->list(), QStringLiteral("KAYITNO")), QStringList{QString::number(old)});
        // The panel mixes boxes with a list and plain ones, so the helper looks which kind a
        // column has.
        const auto text = [w](const char* column) {
            QWidget* e = w->editors().editor(QString::fromLatin1(column));
            if (auto* b = qobject_cast<QComboBox*>(e)) return b->currentText();
            return qobject_cast<QLineEdit*>(e)->text();
        };
        QCOMPARE(text("ADISOYADI"), QStringLiteral("Ali Er"));  // the fixed-width name without its padding
        // A change keeps the entry date and the writer.
        w->editors().setText(QStringLiteral("EMAIL2"), QStringLiteral("ali@example.com"));
        // Saves a change to an existing contact. Its other values, the entry date and the writer
        // among them, are compared in the table at the end.
        QVERIFY(w->btn_kaydetClick());
        w->btn_yeniClick();
        // A new contact is marked as working and belongs to the account the window was opened for.
        QCOMPARE(text("CALISMADURUMU"), Contacts::kWorking);
        QCOMPARE(text("CARIKOD"), QStringLiteral("C1"));
        w->editors().setText(QStringLiteral("ADISOYADI"), QStringLiteral("Ayşe Kaya"));
        w->editors().setText(QStringLiteral("EMAIL"), QStringLiteral("ayse@example.com"));
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->list().rowCount(), 2);
        // Moved to another account by the lookup: still listed until the window opens again.
        w->pickAccount = [] {
            return std::optional(QHash<QString, QString>{{QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                                                         {QStringLiteral("FIRMA_ADI"), QStringLiteral("İkinci")}});
        };
        w->btn_cariClick();
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->list().rowCount(), 2);
        // "No" keeps the contact, and the press after it is answered with yes and deletes it.
        d.messages.answers = {false};
        QVERIFY(!w->btn_silClick());
        QVERIFY(w->btn_silClick());
        QCOMPARE(d.messages.last(), QStringLiteral("Kayıt silindi"));
    });
    QCOMPARE(opener.open(shell::ContactsRequest{QStringLiteral("C1"), QStringLiteral("Birinci")}),
             shell::ModuleOpener::Outcome::Opened);
    Transaction& tr = db.defaultTransaction();
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select EMAIL, EMAIL2, KULLANICI, KAYITTARIHI, CARIKOD from ALTDEPARTMAN "
                       "where SIRKETKODU = :c order by KAYITNO"));
    q.bind(QStringLiteral("c"), test::kTestCompany);
    q.execute();
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toDateTime().date().toString(Qt::ISODate), q.value(4).toString()}
                    .join(QLatin1Char('|'));
    QCOMPARE(rows.size(), 2);  // the new one was deleted; the first and the other account's remain
    // The first field is empty because EMAIL was never filled; the change went to EMAIL2. The
    // writer is still "eski", the date thirty days old and the account C1.
    QCOMPARE(rows.first(), QStringLiteral("|ali@example.com|eski|") + kToday.addDays(-30).toString(Qt::ISODate) +
                               QStringLiteral("|C1"));
}

// ---- In-place editing of the call grids ----

namespace {

/// The view cell of a field in a grid's current row; invalid when the grid does not show it.
QModelIndex cellOf(QTableView* view, const QString& field, int row = 0)
{
    // The column is looked up by its field name in the header's data, so the tests don't depend on
    // the order of the grid's columns. An invalid index for a hidden field makes the edit fail and
    // with it the test.
    QAbstractItemModel* m = view->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, DatasetModel::FieldNameRole).toString() == field) return m->index(row, c);
    return {};
}

}  // namespace

void TestMessaging::callGrids_aCellTypedInPlaceIsCheckedAndWrittenAtOnce_data()
{
    // typed goes into the cell and stored is what the column must hold afterwards. Where a message
    // is expected, stored is the old value: a refused cell writes nothing.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changeRight");
    QTest::addColumn<QString>("stored");  // the column as stored afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("a result") << QStringLiteral("SONUC") << QStringLiteral("ULAŞILDI") << true
                              << QStringLiteral("ULAŞILDI") << QString();
    QTest::newRow("a day") << QStringLiteral("SONRAKIARAMATARIHI") << QStringLiteral("15.01.2027") << true
                           << QStringLiteral("2027-01-15") << QString();
    QTest::newRow("emptied") << QStringLiteral("ARANANTEL") << QString() << true << QString() << QString();
    // 31 February does not exist. The day that was stored, six days from now, stays as it was, and
    // the message names the column by its heading and gives the form it wants.
    QTest::newRow("no such day") << QStringLiteral("SONRAKIARAMATARIHI") << QStringLiteral("31.02.2027") << true
                                 << kToday.addDays(6).toString(Qt::ISODate)
                                 << QStringLiteral("2.TARIHI: geçerli bir tarih değil (gg.aa.yyyy).");
    // The typed number has 18 characters and the column takes 15. It is refused and not cut, as
    // the cut number would be a wrong one.
    QTest::newRow("longer than the column")
        << QStringLiteral("ARANANTEL") << QStringLiteral("0212 555 00 00 123") << true << QStringLiteral("2125550000")
        << QStringLiteral("TEL en çok 15 karakter olabilir.");
    QTest::newRow("without the change right")
        << QStringLiteral("SONUC") << QStringLiteral("ULAŞILDI") << false << QStringLiteral("ARANACAK")
        << QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
}

void TestMessaging::callGrids_aCellTypedInPlaceIsCheckedAndWrittenAtOnce()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, changeRight);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    Desk d;
    Database& db = d.t.db();
    const qint64 entry = callEntry(db, QStringLiteral("Ayşe"), QStringLiteral("Kaya Ltd"), {{"ISTEL1", "2125550000"}});
    // The call is tied to the entry through the entry's key, which is stored as a text. The window
    // lists it because the entry is the current one.
    const qint64 call =
        test::insertRow(db, QStringLiteral("CALLARAMA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCALLARAMA"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("MUSTERIKAYITNO"), QString::number(entry)},
                         {QStringLiteral("ARANANTEL"), QStringLiteral("2125550000")},
                         {QStringLiteral("SONUC"), QStringLiteral("ARANACAK")},
                         {QStringLiteral("SONRAKIARAMATARIHI"), day(0).addDays(6)},
                         {QStringLiteral("ARAMASURESI"), 0.5}});
    shell::Rights rights = shell::Rights::full();
    if (!changeRight) rights.set(shell::Right::DEGISTIRME, QStringLiteral("H"));
    test::grantRights(db, QStringLiteral("calllist"), rights);
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_calllist*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        QCOMPARE(w->calls().rowCount(), 1);
        QTableView* view = w->grd_arama->view();
        // The length is the call's own; it is not typed in place.
        QVERIFY(!w->callCells().edit(cellOf(view, QStringLiteral("ARAMASURESI"))));
        QVERIFY(w->callCells().edit(cellOf(view, field)));
        QVERIFY(w->callCells().editor());
        w->callCells().editor()->setText(typed);
        // finish checks the text and writes it, and returns whether it was stored. The editor is
        // gone afterwards in both cases, so a refused text does not stay in the cell.
        QCOMPARE(w->callCells().finish(), message.isEmpty());
        QVERIFY(!w->callCells().editor());
        if (!message.isEmpty()) QCOMPARE(d.messages.last(), message);
    });
    QCOMPARE(opener.open(kCallListMenu), shell::ModuleOpener::Outcome::Opened);
    // A column's name can't be a parameter, so it is put into the statement; it comes from the
    // test's own rows. The key is bound.
    const QVariant v = Query::scalar(db, db.defaultTransaction(),
                                     QStringLiteral("select %1 from CALLARAMA where KAYITNO = :k").arg(field),
                                     {{QStringLiteral("k"), call}});
    // Date columns are brought to the ISO form before the comparison, since their plain text would
    // carry a time of day.
    QCOMPARE(v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                 ? v.toDateTime().date().toString(Qt::ISODate)
                 : v.toString(),
             stored);
}

void TestMessaging::typedDays_everyFormIsReadOrRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day");  // invalid: refused
    // The accepted rows are all ways to write this one day, 1 February 2026.
    const QDate first(2026, 2, 1);
    QTest::newRow("dotted, one digit") << QStringLiteral("1.2.2026") << first;
    QTest::newRow("digits only") << QStringLiteral("01022026") << first;
    QTest::newRow("slashes") << QStringLiteral("1/2/2026") << first;
    QTest::newRow("two-digit year") << QStringLiteral("01.02.26") << first;
    QTest::newRow("no such day") << QStringLiteral("31.02.2026") << QDate();
    // The second character is a capital letter O and not a zero, a slip that is hard to see on the
    // screen and must be reported.
    QTest::newRow("a letter for a digit") << QStringLiteral("1O.02.2026") << QDate();
}

// The filters and panels of the messaging windows read a typed day the
// program's one way: every form the shared date input reads, and a text that
// is no day is refused with a message, never taken as an empty box.
void TestMessaging::typedDays_everyFormIsReadOrRefusedWithAMessage()
{
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    Desk d;
    // Types the text into a box and reads the window's filter or panel through read. An accepted
    // day has to come back without a message, a refused one as no value, with the message shown
    // and the text still in the box.
    const auto check = [&](const char* where, QLineEdit* box, const std::function<std::optional<QDate>()>& read) {
        d.messages.shown.clear();
        box->setText(typed);
        // With an input mask the box may change or drop what it was given. Then the text under
        // test never reached the window, and there is nothing to check.
        if (box->text() != typed) return;  // a masked box takes digits only where its mask has them
        const std::optional<QDate> got = read();
        if (day.isValid()) {
            QVERIFY2(got && *got == day, where);
            QVERIFY2(d.messages.shown.isEmpty(), where);
        } else {
            QVERIFY2(!got, where);
            QVERIFY2(d.messages.last() == displayformat::kInvalidDate, where);
            QVERIFY2(box->text() == typed, where);  // kept to be put right
        }
    };
    // filter() and panelValues() give no value when a box was refused. That is passed on as it is;
    // otherwise the one date of interest is taken out.
    const auto fromOptional = [](const auto& value, auto field) -> std::optional<QDate> {
        if (!value) return std::nullopt;
        return field(*value);
    };
    // The three windows stand for three kinds of use: the filter of a report, the filter of a
    // list, and the panel of a record. No data is needed for any of them.
    Tfrm_duyuraporlari announcements(d.session, d.messages);
    check("announcement report", announcements.edt_tarih2,
          [&] { return fromOptional(announcements.filter(), [](const AnnouncementFilter& f) { return f.to; }); });
    Tfrm_calllist calls(d.session, d.messages);
    check("call list", calls.edt_tarih1,
          [&] { return fromOptional(calls.filter(), [](const CallListFilter& f) { return f.kayitFrom; }); });
    Tfrm_genelhatirlatmalar reminders(d.session, d.messages);
    check("reminder panel", reminders.edt_hatirlatmatarihi, [&] {
        return fromOptional(reminders.panelValues(), [](const columns::RecordValues& r) {
            return r.values.value(QStringLiteral("HATIRLATMATARIHI")).toDateTime().date();
        });
    });
}

void TestMessaging::callLog_aCellTypedInPlaceInTheCallLogWindow()
{
    Desk d;
    Database& db = d.t.db();
    const qint64 call = test::insertRow(
        db, QStringLiteral("CALLARAMA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCALLARAMA"),
        {{QStringLiteral("SIRKETKODU"), test::kTestCompany}, {QStringLiteral("MUSTERIKAYITNO"), QStringLiteral("0")}});
    test::grantRights(db, QStringLiteral("callarama"), shell::Rights::full());
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_callarama*>(&dialog);
        QVERIFY(w);
        w->FormShow();
        // The window opens with an empty list, so the company's calls have to be listed before
        // there is a cell to type in.
        w->TumunuListele1Click();
        QCOMPARE(w->dataset().rowCount(), 1);
        QVERIFY(w->cells().edit(cellOf(w->grid, QStringLiteral("ACIKLAMA1"))));
        w->cells().editor()->setText(QStringLiteral("Tekrar aranacak"));
        // The cell is written as soon as it is left. The save button of the window takes no part
        // in this.
        QVERIFY(w->cells().finish());
        // The grid and the panel show the stored text.
        QCOMPARE(w->dataset().value(QStringLiteral("ACIKLAMA1")).toString(), QStringLiteral("Tekrar aranacak"));
    });
    QCOMPARE(opener.open(QStringLiteral("[Sektörel]/Ofis Yönetimi/Call Arama")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(
        Query::scalar(db, db.defaultTransaction(), QStringLiteral("select ACIKLAMA1 from CALLARAMA where KAYITNO = :k"),
                      {{QStringLiteral("k"), call}})
            .toString(),
        QStringLiteral("Tekrar aranacak"));
}

// ---- Missing works of contracts ----

namespace {

qint64 missingWork(Database& db, const QString& contract, const QString& craftsman, const QString& customer,
                   const QString& outcome, const QDateTime& reported, const QDateTime& done = {},
                   const QString& company = test::kTestCompany)
{
    // The generator of this table has an "A" before the table's name and has to be written in
    // full. An empty craftsman and a missing day are stored as NULL, which is what the filters for
    // them look for.
    return test::insertRow(db, QStringLiteral("EKSIKISLER"), QStringLiteral("KAYITNO"),
                           QStringLiteral("AUTOINCAEKSIKISLER"),
                           {{QStringLiteral("SIRKETKODU"), company},
                            {QStringLiteral("SOZLESMENO"), contract},
                            {QStringLiteral("USTAKODU"), craftsman.isEmpty() ? QVariant() : QVariant(craftsman)},
                            {QStringLiteral("MUSTERIADI"), customer},
                            {QStringLiteral("SONUC"), outcome},
                            {QStringLiteral("GELISTARIHI"), reported},
                            {QStringLiteral("YAPMATARIHI"), done.isValid() ? QVariant(done) : QVariant()}});
}

qint64 contractRow(Database& db, const QString& code, const QString& customer,
                   const QString& company = test::kTestCompany)
{
    // The address ends with the contract's code, so a printed sheet shows which contract it was
    // filled from.
    return test::insertRow(db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                           {{QStringLiteral("SIRKETKODU"), company},
                            {QStringLiteral("CARIKOD"), code},
                            {QStringLiteral("CARIUNVAN"), customer},
                            {QStringLiteral("ADRES"), QStringLiteral("Gül Sokak 5 ") + code}});
}

QString editorText(Tfrm_eksikisler& w, const char* column)
{
    // The panel has three kinds of boxes. The last line takes it for granted that a box which is
    // neither a list nor a text area is a plain line, so the column named must have an editor.
    QWidget* e = w.editors().editor(QString::fromLatin1(column));
    if (auto* b = qobject_cast<QComboBox*>(e)) return b->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(e)) return m->toPlainText();
    return qobject_cast<QLineEdit*>(e)->text();
}

}  // namespace

void TestMessaging::missingWorks_ofAContractNewJobTakesItsValuesAndCommandsStayInTheCompany()
{
    Desk d;
    Database& db = d.t.db();
    // Of the four jobs two belong to contract C1 of this company. The third has another contract
    // but the same craftsman, and the fourth lies in company 02 with the same contract code.
    const qint64 waiting = missingWork(db, QStringLiteral("C1"), QStringLiteral("U1"), QStringLiteral("Ayşe Kaya"),
                                       QStringLiteral("BEKLEMEDE"), day(-5));
    const qint64 noCraftsman = missingWork(db, QStringLiteral("C1"), {}, QStringLiteral("Ayşe Kaya"),
                                           QStringLiteral("YAPILDI"), day(-2), day(-1));
    const qint64 otherContract = missingWork(db, QStringLiteral("C2"), QStringLiteral("U1"), QStringLiteral("Ali Er"),
                                             QStringLiteral("BEKLEMEDE"), day(-1));
    missingWork(db, QStringLiteral("C1"), QStringLiteral("U1"), QStringLiteral("Başka Şirket"),
                QStringLiteral("BEKLEMEDE"), day(-1), {}, QStringLiteral("02"));
    // The code C1 exists in both companies with different customers. The job sheet has to take the
    // contract of its own company.
    contractRow(db, QStringLiteral("C1"), QStringLiteral("AYŞE KAYA"));
    contractRow(db, QStringLiteral("C1"), QStringLiteral("BAŞKA ŞİRKET"), QStringLiteral("02"));
    for (const char* layout : {"eksikisfisi1.frf", "eksikisraporu1.frf"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(layout)),
                            QDir(d.folder.path()).filePath(QString::fromLatin1(layout))));
    shell::ModuleOpener opener(d.session, d.messages);
    registerMessagingWindows(opener);
    qint64 added = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_eksikisler*>(&dialog);
        QVERIFY(w);
        QCOMPARE(listed(w->list(), QStringLiteral("KAYITNO")),
                 (QStringList{QString::number(waiting), QString::number(noCraftsman)}));
        // A new job takes the contract's values and asks for its craftsman.
        w->pickCraftsman = [] {
            return std::optional(QHash<QString, QString>{{QStringLiteral("CARIKOD"), QStringLiteral("U2")},
                                                         {QStringLiteral("FIRMA_ADI"), QString(41, QLatin1Char('A'))}});
        };
        // The craftsman is asked for straight away, so the first picker has already run when the
        // values are compared.
        w->btn_yeniClick();
        QCOMPARE(editorText(*w, "SOZLESMENO"), QStringLiteral("C1"));
        QCOMPARE(editorText(*w, "MUSTERIADI"), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(editorText(*w, "TEL"), QStringLiteral("0532 111 22 33"));
        QCOMPARE(editorText(*w, "GELISTARIHI"), kToday.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(editorText(*w, "SONUC"), MissingWorks::kWaiting);
        // A craftsman's name longer than its column is refused, never cut.
        QCOMPARE(editorText(*w, "USTAKODU"), QString());
        QCOMPARE(d.messages.last(), QStringLiteral("Personel Adı en çok 40 karakter olabilir."));
        w->pickCraftsman = [] {
            return std::optional(QHash<QString, QString>{{QStringLiteral("CARIKOD"), QStringLiteral("U2")},
                                                         {QStringLiteral("FIRMA_ADI"), QStringLiteral("Usta Veli")}});
        };
        // The lookup can be repeated with its own button, and this time the name fits.
        w->btn_ustaaraClick();
        QCOMPARE(editorText(*w, "USTAKODU"), QStringLiteral("U2"));
        w->editors().setText(QStringLiteral("ACIKLAMA"), QStringLiteral("Kombi su damlatıyor"));
        // The starting value was "waiting". It is changed so that the row read at the end shows
        // the typed outcome and not the default.
        w->editors().setText(QStringLiteral("SONUC"), QStringLiteral("YAPILMADI"));
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->list().rowCount(), 3);
        added = w->list().value(QStringLiteral("KAYITNO")).toLongLong();
        // The craftsman's jobs: none for a job without one, across contracts within the company otherwise.
        QVERIFY(w->list().locate(QStringLiteral("KAYITNO"), noCraftsman));
        // The job has no craftsman, so no others can be his. The list is empty and does not fall
        // back to all jobs without one.
        w->SeciliUstaninIsleriniGoster1Click();
        QCOMPARE(w->list().rowCount(), 0);
        w->btn_listeleClick();  // the quick report with every box empty: the company's jobs
        // Three jobs from the start and the new one. The job of company 02 is not among them, even
        // with no box filled.
        QCOMPARE(w->list().rowCount(), 4);
        QVERIFY(w->list().locate(QStringLiteral("KAYITNO"), waiting));
        w->SeciliUstaninIsleriniGoster1Click();
        // U1 has a job in contract C1 and one in C2. The command looks past the contract the
        // window was opened for, but not past the company.
        QCOMPARE(listed(w->list(), QStringLiteral("KAYITNO")),
                 (QStringList{QString::number(waiting), QString::number(otherContract)}));
        // The job sheet prints the job with its contract; the list keeps only that job.
        QStringList texts;
        w->outputs().preview = [&](shell::LayoutPrint& print) { texts = test::printedTexts(print.report); };
        QVERIFY(w->list().locate(QStringLiteral("KAYITNO"), waiting));
        QVERIFY(w->EksikIsFisi1Click());
        // Printing the sheet reduces the list to the printed job, so the report after it covers
        // that job alone.
        QCOMPARE(listed(w->list(), QStringLiteral("KAYITNO")), QStringList{QString::number(waiting)});
        QVERIFY2(texts.contains(QStringLiteral("Gül Sokak 5 C1")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Ayşe Kaya")));
        QVERIFY(w->EksikIsRaporu1Click());
        // Delete: No keeps the job, Yes removes it.
        d.messages.answers = {false};
        QVERIFY(!w->btn_silClick());
        QVERIFY(w->btn_silClick());
        QCOMPARE(d.messages.last(), QStringLiteral(" Kayıt  Silindi "));
    });
    QCOMPARE(opener.open(shell::MissingWorksRequest{QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"),
                                                    QStringLiteral("0532 111 22 33")}),
             shell::ModuleOpener::Outcome::Opened);
    // The handler has run to the point where the new job was saved; otherwise there would be no
    // key to read it back with.
    QVERIFY(added > 0);
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral(
        "select SIRKETKODU, SOZLESMENO, MUSTERIADI, TEL, USTAKODU, USTAADI, GELISTARIHI, SONUC, ACIKLAMA "
        "from EKSIKISLER where KAYITNO = :k"));
    q.bind(QStringLiteral("k"), added);
    q.execute();
    QVERIFY(q.next());
    QStringList stored;
    // The seventh column is the day of the report, compared as a date without its time; the others
    // are texts.
    for (int i = 0; i < 9; ++i)
        stored << (i == 6 ? q.value(i).toDateTime().date().toString(Qt::ISODate) : q.value(i).toString());
    QCOMPARE(stored, (QStringList{test::kTestCompany, QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"),
                                  QStringLiteral("0532 111 22 33"), QStringLiteral("U2"), QStringLiteral("Usta Veli"),
                                  kToday.toString(Qt::ISODate), QStringLiteral("YAPILMADI"),
                                  QStringLiteral("Kombi su damlatıyor")}));
    QCOMPARE(
        Query::scalar(db, db.defaultTransaction(), QStringLiteral("select count(*) from EKSIKISLER where KAYITNO = :k"),
                      {{QStringLiteral("k"), waiting}})
            .toInt(),
        0);
}

void TestMessaging::missingWorks_quickReportFiltersEveryBoxBound_data()
{
    QTest::addColumn<MissingWorks::Filter>("filter");
    QTest::addColumn<QStringList>("found");  // customers, in order when an order is chosen
    QTest::addColumn<bool>("ordered");
    // Builds a filter from a function that sets only the boxes of interest, so each row names just
    // what it fills in.
    const auto f = [](auto set) {
        MissingWorks::Filter filter;
        set(filter);
        return filter;
    };
    QTest::newRow("nothing filled") << MissingWorks::Filter{}
                                    << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
                                    << false;
    // Both ends of the range belong to it: from U2 to U3 finds the jobs of both.
    QTest::newRow("craftsman range") << f([](auto& x) {
        x.craftsmanFrom = QStringLiteral("U2");
        x.craftsmanTo = QStringLiteral("U3");
    }) << QStringList{QStringLiteral("B"), QStringLiteral("C")}
                                     << false;
    // An empty upper end leaves the range open, so C2 and whatever follows it is found.
    QTest::newRow("contract from") << f([](auto& x) { x.contractFrom = QStringLiteral("C2"); })
                                   << QStringList{QStringLiteral("C")} << false;
    QTest::newRow("customer and outcome") << f([](auto& x) {
        x.customer = QStringLiteral("B");
        x.outcome = QStringLiteral("YAPILDI");
    }) << QStringList{QStringLiteral("B")} << false;
    QTest::newRow("reported within") << f([](auto& x) {
        x.reportedFrom = kToday.addDays(-3);
        x.reportedTo = kToday;
    }) << QStringList{QStringLiteral("B"), QStringLiteral("C")}
                                     << false;
    // The other two jobs have no day on which they were done. A NULL date is not before any day,
    // so they are not found.
    QTest::newRow("done up to") << f([](auto& x) { x.doneTo = kToday.addDays(-1); }) << QStringList{QStringLiteral("B")}
                                << false;
    // By report date the order is A with nine days ago, then C with three and B with one. The list
    // is compared as it comes in this row only.
    QTest::newRow("ordered by report date")
        << f([](auto& x) { x.order = QStringLiteral("GELISTARIHI"); })
        << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")} << true;
    // The ordering can't be bound as a parameter, so an unknown one has to be dropped. The row
    // shows that it is ignored and the jobs are still listed.
    QTest::newRow("an unknown ordering is none")
        << f([](auto& x) { x.order = QStringLiteral("1; drop table x"); })
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << false;
    // The box's text is compared as one long customer name, which nobody has. It can't change the
    // condition.
    QTest::newRow("quote in a box is a value")
        << f([](auto& x) { x.customer = QStringLiteral("B' or '1'='1"); }) << QStringList{} << false;
}

void TestMessaging::missingWorks_quickReportFiltersEveryBoxBound()
{
    QFETCH(MissingWorks::Filter, filter);
    QFETCH(QStringList, found);
    QFETCH(bool, ordered);
    Desk d;
    Database& db = d.t.db();
    missingWork(db, QStringLiteral("C1"), QStringLiteral("U1"), QStringLiteral("A"), QStringLiteral("BEKLEMEDE"),
                day(-9));
    missingWork(db, QStringLiteral("C1"), QStringLiteral("U2"), QStringLiteral("B"), QStringLiteral("YAPILDI"), day(-1),
                day(-1));
    missingWork(db, QStringLiteral("C2"), QStringLiteral("U3"), QStringLiteral("C"), QStringLiteral("BEKLEMEDE"),
                day(-3));
    // The same job as B above but in company 02. Without the company's condition each row that
    // finds B would find it twice.
    missingWork(db, QStringLiteral("C1"), QStringLiteral("U2"), QStringLiteral("B"), QStringLiteral("YAPILDI"), day(-1),
                day(-1), QStringLiteral("02"));
    MissingWorks book(db, d.session.ctx);
    QStringList customers = listed(db, book.filtered(filter), QStringLiteral("MUSTERIADI"));
    // Only the ordered row says something about the order; for the others both sides are in
    // alphabetical order.
    if (!ordered) customers.sort();
    QCOMPARE(customers, found);
}

void TestMessaging::contractPicker_searchesCapitalsAtTheStartOrAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QStringList>("found");
    // "AH" stands at the beginning of AHMET and inside VAHAP, so the two settings of the box give
    // different results for the same text.
    QTest::newRow("begins with") << QStringLiteral("AH") << false << QStringList{QStringLiteral("AHMET TAŞ")};
    QTest::newRow("anywhere") << QStringLiteral("AH") << true
                              << QStringList{QStringLiteral("AHMET TAŞ"), QStringLiteral("VAHAP ER")};
    // The search text is in capitals and is compared with the name as it is stored. "mehmet kaya"
    // can therefore be chosen from the list but not found by typing.
    QTest::newRow("stored in small letters is not found") << QStringLiteral("MEH") << true << QStringList{};
}

void TestMessaging::contractPicker_searchesCapitalsAtTheStartOrAnywhere()
{
    QFETCH(QString, text);
    QFETCH(bool, contains);
    QFETCH(QStringList, found);
    Desk d;
    Database& db = d.t.db();
    contractRow(db, QStringLiteral("C1"), QStringLiteral("VAHAP ER"));
    contractRow(db, QStringLiteral("C2"), QStringLiteral("AHMET TAŞ"));
    contractRow(db, QStringLiteral("C3"), QStringLiteral("mehmet kaya"));
    contractRow(db, QStringLiteral("C4"), QStringLiteral("AHMET BAŞKA"), QStringLiteral("02"));
    shell::PickerWindow picker(d.session, d.messages, contracts::contractPickerDefinition());
    picker.FormShow();
    // The order comes from the bytes of the stored names, so small letters follow the capitals and
    // "mehmet kaya" is last. The contract of company 02 is missing.
    QCOMPARE(listed(picker.list(), QStringLiteral("CARIUNVAN")),
             (QStringList{QStringLiteral("AHMET TAŞ"), QStringLiteral("VAHAP ER"), QStringLiteral("mehmet kaya")}));
    picker.chk_icinde->setChecked(contains);
    picker.edt_araChange(text);
    QStringList names = listed(picker.list(), QStringLiteral("CARIUNVAN"));
    // The search is checked for what it finds; sorting the names keeps its order out of the
    // comparison.
    names.sort();
    QCOMPARE(names, found);
    QVERIFY(d.messages.shown.isEmpty());
}

}  // namespace tst_messaging

// Makes the program's main function, which runs the slots of TestMessaging. The class is defined
// in a source file and not in a header, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
NORELSA_TEST_MAIN(tst_messaging, TestMessaging)

#include "tst_messaging.moc"
