// The periphery of the domestic job and vehicle windows as the main menu
// opens them: the job's state mailed to its sender and the vehicle's data
// to a typed address (through an SMTP listener on this computer, TLS
// required elsewhere), the job booked to a construction site through the
// site dialog, and the transport documents printed.

#include "database.h"
#include "dataset.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "rights.h"
#include "rowbuilders.h"
#include "smtplistener.h"
#include "smtpmail.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_araclar.h"
#include "tfrm_nakliye.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"
#include "transportmail.h"
#include "usercommands.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_jobperiphery {

using namespace nor;

// Qt Test runs each private slot as a test of its own. Every one builds its own Program, so no
// rows, rights or messages pass from one test to the next, and their order does not matter.
class TestJobPeriphery : public QObject {
    Q_OBJECT
private slots:
    void aJobsStateIsMailedToItsSender();
    void aMailNeedsItsSettingsItsRightAndTls();
    void aVehiclesDataIsMailedToATypedAddress();
    void aJobIsBookedToASiteThroughTheSiteDialog();
};

namespace {

// The job and vehicle rows are stored under this company, while the mail parameter rows go under
// SISTEM.
const QString& kCompany = test::kTestCompany;

// The surroundings a test needs to open real windows. Member order matters: members are built top
// to bottom and destroyed in reverse, so the session finds its database and folder ready, and the
// opener finds the session and the message recorder. Moving opener above either would hand it a
// reference to an object not yet built.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    // The opener is given this recorder in place of real message boxes, so a test can read the
    // last text a window reported.
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Runs after all members exist, which registration relies on, since it is handed both the
    // opener and the documents.
    Program() { shell::registerProgramWindows(opener, documents); }

    /// Opens the window of a main-menu command and runs `work` on it.
    template <class Window>
    void run(const QString& command, const std::function<void(Window&)>& work)
    {
        // Set only after `work` has returned, so the check at the end fails if the shower was not
        // called or was given another kind of window.
        bool ran = false;
        // Takes over the showing of the dialog, so the test's work runs inside open() and the
        // window is closed again before open() returns. Capturing by reference is fine for the
        // same reason: the locals of this call are still alive then.
        opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<Window*>(&dialog);
            if (!w) {
                dialog.close();
                return;
            }
            w->show();
            work(*w);
            ran = true;
            w->close();
        });
        QCOMPARE(opener.open(command), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(ran);
    }

    // Stores one job whose values the tests look for later: the e-mail becomes the recipient, ISNO
    // the document number in the site dialog, and 1180.0 the amount shown there. Only the
    // customer's title varies, so that a test can put markup characters into it.
    void job(const QString& title)
    {
        test::insertRow(db, QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCNAKLIYE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("ISNO"), QStringLiteral("J-77")},
                         {QStringLiteral("SEFERNO"), QStringLiteral("S-9")},
                         {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("MUSTERICARIUNVAN"), title},
                         {QStringLiteral("MUSTERIEMAIL"), QStringLiteral("musteri@example.com")},
                         {QStringLiteral("PLAKASI"), QStringLiteral("34 AB 12")},
                         {QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("Şoför Ahmet")},
                         {QStringLiteral("NAKLIYETURU"), QStringLiteral("NORMAL NAKLİYE")},
                         {QStringLiteral("MUSTERINAKLIYETUTARI"), 1180.0},
                         {QStringLiteral("BASLAMATARIHI"), QDateTime(QDate(2024, 12, 11), QTime(0, 0))},
                         {QStringLiteral("BITISTARIHI"), QDateTime(QDate(2024, 12, 12), QTime(0, 0))}});
    }
};

// Command paths as given to the opener. They must match the registered commands exactly, or open()
// does not report Opened and run() fails.
const QString kJobs = QStringLiteral("[Sektörel]/Nakliye/Nakliye");
const QString kVehicles = QStringLiteral("[Sektörel]/Taşıt Bilgisi");

/// The HTML part of a message as sent (quoted-printable undone).
QString htmlPart(const QByteArray& message)
{
    // The part's own headers follow its content type, so the body begins after the first blank
    // line found from here on, and it ends at the next line starting with two dashes, the MIME
    // boundary.
    const qsizetype start = message.indexOf("text/html");
    QByteArray body = message.mid(message.indexOf("\r\n\r\n", start) + 4);
    body = body.left(body.indexOf("\r\n--"));
    // A "=" at a line's end is a soft break added only to keep lines short. It has to go before
    // the escapes are decoded, or it would be read as the start of one and split an expected text.
    body.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '=' && i + 2 < body.size()) {
            // Two hex digits make one byte: "=C5=9E" gives the bytes C5 and 9E, which together are
            // "Ş". That is why bytes are collected first and read as UTF-8 only at the end. An "="
            // without two characters after it is kept as it is.
            out.append(char(body.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            out.append(body[i]);
        }
    }
    return QString::fromUtf8(out);
}

void trigger(QWidget& window, const QString& text)
{
    // Finds the action by its exact visible text and presses the first match. A renamed menu item
    // therefore ends in the failure below, not in a silent pass.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) {
            // Only what the user can reach is pressed.
            QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no item ") + text));
}

}  // namespace

// Sends a job's mail to a local listener and compares what arrived with the stored row. The
// recipient is not typed anywhere; it comes from the job's MUSTERIEMAIL.
void TestJobPeriphery::aJobsStateIsMailedToItsSender()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    test::SmtpListener server;
    // The four values are, in order, the sender's name, the server, the address used for login,
    // and the password. The name comes back as the last line of the mail.
    test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"),
                                 {QStringLiteral("Nakliyeci A.Ş."), server.host(), QStringLiteral("bilgi@example.com"),
                                  QStringLiteral("Gizli-1")});
    // The title holds markup on purpose: the mail must show it as text, so "<b>" is expected as
    // "&lt;b&gt;" below.
    p.job(QStringLiteral("Gönderen <b>A.Ş.</b>"));
    p.run<transport::Tfrm_nakliye>(kJobs, [&](transport::Tfrm_nakliye& w) {
        w.pickerChain = false;
        trigger(w, QStringLiteral("Müşteriye E-mail olarak Gönder"));
        QCOMPARE(p.messages.last(), QStringLiteral("Müşteriye E-mail Başarıyla gönderilmiştir."));
    });
    // The listener is finished before its recorded messages and commands are read.
    server.finish();
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(server.authUser, QStringLiteral("bilgi@example.com"));
    QVERIFY(server.commands.contains(QStringLiteral("RCPT TO:<musteri@example.com>")));
    QVERIFY(server.messages.first().contains("Subject: NAKLIYE BILGISI"));
    const QString html = htmlPart(server.messages.first());
    // Each line is checked separately so that a failure names the missing one. Dates are expected
    // as day.month.year, so the stored 2024-12-11 must read 11.12.2024.
    for (const QString& line :
         {QStringLiteral("<h5> Sayın   : Gönderen &lt;b&gt;A.Ş.&lt;/b&gt;</h5>"),
          QStringLiteral("<h5> IS TANIMI : NORMAL NAKLİYE </h5>"), QStringLiteral("<h5> IS NO : J-77 </h5>"),
          QStringLiteral("<h5> SEFER NO : S-9 </h5>"), QStringLiteral("<h5> BASLAMA TARIHI : 11.12.2024 </h5>"),
          QStringLiteral("<h5> BITIS TARIHI : 12.12.2024 </h5>"), QStringLiteral("<h5> ARAC PLAKASI : 34 AB 12 </h5>"),
          QStringLiteral("<h5> SOFOR ADI : Şoför Ahmet </h5>"), QStringLiteral("<h5>Nakliyeci A.Ş.</h5>")})
        QVERIFY2(html.contains(line), qPrintable(line));
}

// Goes through the reasons a mail is held back, one at a time. No mail settings exist yet during
// the first attempt, and still the answer is about the missing right, so the right is checked
// before the settings.
void TestJobPeriphery::aMailNeedsItsSettingsItsRightAndTls()
{
    Program p;
    shell::Rights rights = shell::Rights::full();
    rights.set(shell::Right::NETUYGULAMA, QStringLiteral("H"));
    test::grantRights(p.db, QStringLiteral("nakliye"), rights);
    p.job(QStringLiteral("Gönderen A.Ş."));
    p.run<transport::Tfrm_nakliye>(kJobs, [&](transport::Tfrm_nakliye& w) {
        w.pickerChain = false;
        trigger(w, QStringLiteral("Müşteriye E-mail olarak Gönder"));
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    });
    // Without its password row the mail is not tried.
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    // Three of the four settings are filled and only the password is empty, which is enough for
    // the window to ask for the settings.
    test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"),
                                 {QStringLiteral("Nakliyeci"), QStringLiteral("mail.example.com"),
                                  QStringLiteral("bilgi@example.com"), QString()});
    p.run<transport::Tfrm_nakliye>(kJobs, [&](transport::Tfrm_nakliye& w) {
        w.pickerChain = false;
        trigger(w, QStringLiteral("Müşteriye E-mail olarak Gönder"));
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Gönderim için E-Mail Tanımları Yapılmamış. Ekran Parametreleri Bölümünden Tanımlama "
                                "Yapmalısınız."));
    });
    // A server elsewhere gets the password only over TLS.
    transport::TransportMailSettings s{QStringLiteral("N"), QStringLiteral("mail.example.com"),
                                       QStringLiteral("bilgi@example.com"), QStringLiteral("p")};
    // Without a port the connection must demand TLS, and with port 465 TLS must start at once.
    // Only the resulting connection values are looked at here.
    QVERIFY(SmtpMail::connection(s.account()).requireTls);
    s.server = QStringLiteral("mail.example.com:465");
    QVERIFY(SmtpMail::connection(s.account()).implicitTls);
}

// Here the recipient is typed into an input box. The first attempt leaves it empty and must be
// refused; the single message counted at the end shows that only the second attempt was sent.
void TestJobPeriphery::aVehiclesDataIsMailedToATypedAddress()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("araclar"), shell::Rights::full());
    test::SmtpListener server;
    // All rows carry the same PARAMETREADI, so only their order tells them apart. The mail
    // settings sit at positions 11 to 14: position 11 takes settings.at(0), the name, and position
    // 14 takes settings.at(3), the password. Ten empty rows must come before them.
    for (int position = 1; position <= 14; ++position) {
        const QStringList settings = {QStringLiteral("Filo <Yönetimi>"), server.host(),
                                      QStringLiteral("filo@example.com"), QStringLiteral("Gizli-2")};
        test::insertRow(p.db, QStringLiteral("FORMPAREMETRELERI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCFORMPARAMETRELERI"),
                        {{QStringLiteral("FORMADI"), QStringLiteral("araclar")},
                         {QStringLiteral("SIRKETKODU"), QStringLiteral("SISTEM")},
                         {QStringLiteral("PARAMETREADI"), QStringLiteral("x")},
                         {QStringLiteral("ACIKLAMA"), position >= 11 ? settings.at(position - 11) : QString()}});
    }
    test::insertRow(p.db, QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCARAC"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("PLAKASI"), QStringLiteral("34 AB 12")},
                     {QStringLiteral("MARKASI"), QStringLiteral("MAN")}});
    // Has to be called before the click, because the click blocks while the modal box is open; the
    // timer then fires in the box's event loop. The address is captured by value since this
    // function has long returned by that time.
    const auto answer = [](const QString& address) {
        QTimer::singleShot(0, [address] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Göndereceğiniz Mail Adresini Yazını"));
            box->setTextValue(address);
            box->accept();
        });
    };
    p.run<transport::Tfrm_araclar>(kVehicles, [&](transport::Tfrm_araclar& w) {
        answer(QString());
        w.btn_mail->click();
        QCOMPARE(p.messages.last(), QStringLiteral("E-Mail Giriniz."));
        answer(QStringLiteral("alan@example.com"));
        w.btn_mail->click();
        QCOMPARE(p.messages.last(), QStringLiteral("E-Mail İletilmiştir"));
    });
    server.finish();
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(server.authPassword, QStringLiteral("Gizli-2"));
    QVERIFY(server.commands.contains(QStringLiteral("RCPT TO:<alan@example.com>")));
    const QString html = htmlPart(server.messages.first());
    QVERIFY(html.contains(QStringLiteral("<h6> MARKA               : MAN</h6>")));
    // The vehicle row sets no such date, and its line must still appear, with nothing after the
    // colon.
    QVERIFY(html.contains(QStringLiteral("<h6> MUAYENE BİTİŞ TARİHİ: </h6>")));
    QVERIFY(html.contains(QStringLiteral("<h6>Filo &lt;Yönetimi&gt;</h6>")));
}

// Checks what the site dialog is prefilled with when it is opened from a job. The dialog is
// rejected, so the test covers the draft and not a saved booking.
void TestJobPeriphery::aJobIsBookedToASiteThroughTheSiteDialog()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("nakliye"), shell::Rights::full());
    p.job(QStringLiteral("Gönderen A.Ş."));
    p.run<transport::Tfrm_nakliye>(kJobs, [&](transport::Tfrm_nakliye& w) {
        w.pickerChain = false;
        // Read from the window's current record, so the draft's link back to the job can be
        // compared with the real key instead of a fixed number.
        const qint64 key = w.dataset().value(QStringLiteral("KAYITNO")).toLongLong();
        bool seen = false;
        // Queued before the menu item is pressed, because the press does not return until the
        // modal dialog closes. Capturing by reference works since `key` and `seen` outlive that
        // press.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<contracts::Tfrm_santiye_kaydi*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // The job's 1180.0 appears in Turkish number format on the debit side, and the credit
            // side stays at zero.
            QCOMPARE(d->edt_borc->text(), QStringLiteral("1.180,00"));
            QCOMPARE(d->edt_alacak->text(), QStringLiteral("0,00"));
            QCOMPARE(d->edt_evrakno->text(), QStringLiteral("J-77"));
            const columns::RecordValues& row = d->draft().row;
            QCOMPARE(row.text(QStringLiteral("EVRAKCINSI")), QStringLiteral("NAK"));
            QCOMPARE(row.number(QStringLiteral("EVRAKKAYITNO")), double(key));
            QCOMPARE(row.text(QStringLiteral("EVRAKTURU")), QStringLiteral("NAKLİYE"));
            // Reached only if every check above passed, as a failed one returns from this lambda
            // early. The check after the press thus also catches a dialog that was never opened.
            seen = true;
            d->reject();
        });
        trigger(w, QStringLiteral("Şantiye-Projeye İşle"));
        QVERIFY(seen);
    });
}

}  // namespace tst_jobperiphery

// Takes the namespace and the class separately, so both must follow a rename. The moc include
// below is needed because the Q_OBJECT class is defined in a source file and not in a header.
NORELSA_TEST_MAIN(tst_jobperiphery, TestJobPeriphery)

#include "tst_jobperiphery.moc"
