// The ticket window and the quick ticket entry as the main menu opens them,
// with every window of the program registered: a ticket priced, saved and
// printed; the counter's lines of a day, their totals and the transfer of
// the day's income into the cash book.

#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "requests/cashbankrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_biletsatis.h"
#include "tfrm_hizlibiletsatis.h"
#include "transaction.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_ticketwindows {

using namespace nor;
using realestate::Tfrm_biletsatis;
using realestate::Tfrm_hizlibiletsatis;

// Drives the ticket windows the way the main menu does. Each test builds a Program, grants the
// rights row, installs a shower and asks the opener for a command. The shower stands in for
// showing the dialog to a user: it runs while open() is still working, presses the buttons, fills
// the boxes and closes the window. What was done is then checked on the window, in the recorded
// messages and in the tables. A failed check inside a shower leaves only the shower, so the tests
// set a flag at its end and check it after open() returns.
class TestTicketWindows : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowsOnlyWithTheirRightsRow_data();
    void theMenuOpensTheWindowsOnlyWithTheirRightsRow();
    void aTicketIsPricedSavedAndPrinted();
    void theCounterTransfersTheDaysIncome();
    void theCountersUsdIncomeOnADayWithoutItsRate_isRefusedNotTakenAtOne();
};

namespace {

struct Program {
    // The order of these members matters, since each is built from earlier ones: the references
    // from t, the session from db and the folder's path, the opener from the session and the
    // messages. Destruction runs the other way round, so the opener goes before what it was built
    // with.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        // Registers the windows but grants no rights. A test that wants a window open has to add
        // the rights row itself.
        shell::registerProgramWindows(opener, documents);
        // The company's only box, which takes the day's transfer.
        test::addCashBox(db);
    }
};

// Enters text as a user would and fires what the window listens for. It works on any window type
// with an editor(column) method.
template <typename Window>
void type(Window& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        // setText() does not emit editingFinished by itself. Without this line the window would
        // not learn that the box was left, and amounts that depend on it would keep their old
        // values.
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // An editable box takes any text. A fixed list can only select an entry it has; a text
        // that is not in it gives index -1, which clears the selection.
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

template <typename Window>
QString shown(Window& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

}  // namespace

// Both windows hang on the same rights module, biletsatis, so the test can expect one message and
// grant one row for either command.
void TestTicketWindows::theMenuOpensTheWindowsOnlyWithTheirRightsRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Bilet Satış") << "[Sektörel]/Turizm/Bilet Satış"
                                 << "nor::realestate::Tfrm_biletsatis";
    QTest::newRow("Hizli Bilet Satışı") << "[Sektörel]/Turizm/Hizli Bilet Satışı"
                                        << "nor::realestate::Tfrm_hizlibiletsatis";
}

void TestTicketWindows::theMenuOpensTheWindowsOnlyWithTheirRightsRow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Program p;
    QStringList seen;
    // The shower only notes the class name and closes again. It must not run for the refused
    // attempt, which the single entry in seen confirms at the end.
    p.opener.setShower([&](QDialog& w) {
        w.show();
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    // Without a rights row the opener refuses and records a message naming the module that is
    // missing.
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:biletsatis)")});
    test::grantRights(p.db, QStringLiteral("biletsatis"), shell::Rights::full());
    // The same opener and session as in the refused attempt: the row granted in between is taken
    // into account without a new login.
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{window});
}

void TestTicketWindows::aTicketIsPricedSavedAndPrinted()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("biletsatis"), shell::Rights::full());
    // The ticket's layout as the program folder holds it.
    QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/bilet1.frf"),
                        p.folder.filePath(QStringLiteral("bilet1.frf"))));
    // Set at the end of the shower. If a check inside it fails, the lambda returns early and this
    // stays false.
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_biletsatis*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList printed;
        QStringList texts;
        // Takes the place of the preview window. It keeps the title with the ticket's number and
        // the texts on the page, so the print can be checked without showing it.
        w->outputs().preview = [&printed, &texts](shell::LayoutPrint& print) {
            // The rows are loaded before a value is read from them and before the report's texts
            // are collected.
            print.rows->fetchAll();
            printed << print.report.title() + QLatin1Char('|') +
                           print.rows->value(QStringLiteral("BILETNO")).toString();
            texts = test::printedTexts(print.report);
        };
        // Answers the account search in place of its dialog. Only the customer's caption gets a
        // card; any other search returns nothing, as if the user had cancelled.
        w->pickAccount = [](const QString& caption) -> std::optional<realestate::PickedCard> {
            if (caption != QStringLiteral("MÜŞTERİ BUL")) return std::nullopt;
            return realestate::PickedCard{{"CARIKOD", QStringLiteral("M1")},
                                          {"FIRMA_ADI", QStringLiteral("Yolcu Ayşe Yılmaz Turizm")},
                                          {"CEP_TEL", QStringLiteral("0532")},
                                          {"TCKIMLIKNO", QStringLiteral("12345678901")}};
        };

        // The boxes are labelled as the ticket office words them, on both pages.
        for (const auto& [column, label] :
             {std::pair{"PNRNO", "Pnrno:"}, std::pair{"TASIYANFIRMAKODU", "Tasiyan Firma"},
              std::pair{"DTARIHI", "Doğum Tarihi:"}, std::pair{"ODEMEKIMEYAPILACAK", "Ödeme Kime Yapılacak:"}}) {
            QWidget* box = w->editor(QString::fromLatin1(column));
            QVERIFY2(box, column);
            // A code box sits in a row with its picker button: the label is the row's.
            QLabel* text = nullptr;
            // Searches every form layout of the window, because the boxes are spread over several
            // pages. A box is found either directly in the field column or one level down, inside
            // the row's own layout.
            for (QFormLayout* form : w->findChildren<QFormLayout*>())
                for (int row = 0; row < form->rowCount(); ++row) {
                    QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
                    QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole);
                    // Rows without a label or without a field return null here and are passed
                    // over.
                    if (field && caption &&
                        (field->widget() == box || (field->layout() && field->layout()->indexOf(box) >= 0)))
                        text = qobject_cast<QLabel*>(caption->widget());
                }
            // No row held the box: the message then names the column concerned.
            QVERIFY2(text, column);
            QCOMPARE(text->text(), QString::fromUtf8(label));
        }

        QVERIFY(w->btn_yeniClick());
        const QString number = shown(*w, "BILETNO");
        // A new ticket already shows its number, built from today's date as in
        // TicketBook::ticketNumber. The key behind the dash is left open.
        QVERIFY(number.startsWith(QDate::currentDate().toString(QStringLiteral("yyMMdd-"))));
        QVERIFY(!w->pickParty(Tfrm_biletsatis::Party::Carrier));  // cancelled: nothing changes
        QVERIFY(w->pickParty(Tfrm_biletsatis::Party::Customer));
        // The picked card fills more than code and name: its mobile number lands in the ticket's
        // TEL box.
        QCOMPARE(shown(*w, "TEL"), QStringLiteral("0532"));
        type(*w, "FIYAT", QStringLiteral("100"));
        type(*w, "TOPLAMYOLCU", QStringLiteral("2"));
        type(*w, "KDVORANI", QStringLiteral("18"));
        type(*w, "VERGILER", QStringLiteral("10"));
        type(*w, "ACENTEFIYATI", QStringLiteral("80"));
        // At this point the agency amount still dates from the taxes entry, when the agency price
        // was empty: 0 + 10 = 10. Entering 80 does not start the calculation.
        QCOMPARE(shown(*w, "ACENTETUTAR"), QStringLiteral("10,00"));  // the agency's price alone prices nothing
        // Leaving the discount box reprices everything, now with the agency price: 160 + 28.80 +
        // 10 - 5 = 193.80.
        type(*w, "INDIRIMTUTARI", QStringLiteral("5"));
        QCOMPARE(shown(*w, "TOPLAM"), QStringLiteral("200,00"));
        QCOMPARE(shown(*w, "GENELTOPLAM"), QStringLiteral("241,00"));
        QCOMPARE(shown(*w, "ACENTETUTAR"), QStringLiteral("193,80"));
        QVERIFY(w->btn_kaydetClick());
        // Once saved, the record is locked against further typing; the print below works on this
        // stored ticket.
        QVERIFY(w->isRecordLocked());
        // The picked name has 24 characters and is stored as its first 20, which is why it ends in
        // "Tu". The amounts are those shown in the boxes.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select biletno, carikod, cariunvan, geneltoplam, acentetutar from "
                                               "biletsatis"),
                                {}, test::CellText::Days),
                 QStringList{number + QStringLiteral("|M1|Yolcu Ayşe Yılmaz Tu|241.00|193.80")});
        QVERIFY2(w->printTicket(), qPrintable(p.messages.last()));
        QCOMPARE(printed, QStringList{QStringLiteral("BİLET|") + number});
        // The ticket's amounts are TL (the windows keep no other currency) and the print says so.
        for (const char* text : {"Genel Toplam (TL) :", "241,00", "Bilet Fiyatı (TL) :"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), qPrintable(texts.join(QLatin1Char('|'))));
        // Reached only when all the checks above have passed.
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Bilet Satış")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The day's USD income went into the cash book at a rate of 1: 20 USD worth 20 TL.
void TestTicketWindows::theCountersUsdIncomeOnADayWithoutItsRate_isRefusedNotTakenAtOne()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("biletsatis"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_hizlibiletsatis*>(&dialog);
        QVERIFY(w);
        w->show();
        // A new line starts with today's date and the kind from cmb_tur. No rate is entered for
        // today in this test, which is the case being tried.
        QVERIFY(w->btn_yeniClick());
        type(*w, "BILETNO", QStringLiteral("A3"));
        type(*w, "USDTUTAR", QStringLiteral("20"));
        QVERIFY(w->btn_kaydetClick());
        // The line itself saves and totals without a rate. Only the transfer needs one, because it
        // has to state the USD amount in TL.
        QVERIFY(w->HesaplaClick());
        QVERIFY(!w->transferClick(QStringLiteral("GELİR")));
        // The expected text comes from DayRate itself, so the test checks that currency and day
        // are the right ones and does not repeat the wording.
        QCOMPARE(p.messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Hizli Bilet Satışı")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Not a single row: the refusal comes without leaving part of the day in the cash book.
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select count(*) from kasa")), QStringList{"0"});
}

void TestTicketWindows::theCounterTransfersTheDaysIncome()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("biletsatis"), shell::Rights::full());
    // The rate is dated today because the window's new lines are, and the transfer looks it up for
    // their day.
    test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("SATISTUTARI"), 42.5},
                     {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_hizlibiletsatis*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->cmb_tur->currentText(), QStringLiteral("GELİR"));
        // Enters and saves one line with an amount in a single currency. The kind stays at GELİR,
        // the box's first value, so all three lines are income.
        const auto addLine = [&](const QString& number, const char* column, const QString& amount) {
            QVERIFY(w->btn_yeniClick());
            type(*w, "BILETNO", number);
            type(*w, column, amount);
            QVERIFY(w->btn_kaydetClick());
        };
        addLine(QStringLiteral("A1"), "TLTUTAR", QStringLiteral("100"));
        addLine(QStringLiteral("A2"), "TLTUTAR", QStringLiteral("50"));
        addLine(QStringLiteral("A3"), "USDTUTAR", QStringLiteral("20"));
        // A new line without its number is refused at the box.
        QVERIFY(w->btn_yeniClick());
        // The new line has no number, so saving is refused and the line stays open. It has to be
        // cancelled before the row count is checked.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bilet no Boş olamaz"));
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(w->dataset().rowCount(), 3);
        // The list's headings as the office knows them, its amounts with their kuruş.
        QAbstractItemModel* model = w->grid->model();
        // Looks the model's column up by field name, so the checks do not depend on the order of
        // the columns in the list.
        const auto column = [&](const char* field) { return w->dataset().fieldIndex(QString::fromLatin1(field)); };
        QCOMPARE(model->headerData(column("BILETURU"), Qt::Horizontal).toString(), QStringLiteral("BILET TURU"));
        QCOMPARE(model->headerData(column("TLTUTAR"), Qt::Horizontal).toString(), QStringLiteral("TL"));
        QStringList amounts;
        for (int row = 0; row < model->rowCount(); ++row)
            amounts << model->data(model->index(row, column("TLTUTAR"))).toString();
        // Sorted as text, character by character, so "100,00" comes before "50,00". This makes the
        // check independent of the order of the rows; the 0,00 belongs to the USD line.
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"0,00", "100,00", "50,00"}));

        QVERIFY(w->HesaplaClick());
        // One row for income and none for expense, as no expense was entered. Cell 1 of that row
        // is the TL sum, 100 + 50.
        QCOMPARE(w->grd_toplamlar->rowCount(), 1);
        QCOMPARE(w->grd_toplamlar->item(0, 1)->text(), QStringLiteral("150,00"));
        // There is no GİDER row to choose, so the window passes on the rule's request to select
        // one first.
        QVERIFY(!w->transferClick(QStringLiteral("GİDER")));
        QCOMPARE(p.messages.last(), QStringLiteral("Yandaki Tablodan Önce GİDER yazan satırı Secin.)"));
        // Pressed twice on purpose: the query below still finds two rows and not four, because the
        // second transfer replaces the first.
        for (int press = 0; press < 2; ++press) {
            QVERIFY(w->transferClick(QStringLiteral("GELİR")));
            QVERIFY(p.messages.last().endsWith(QStringLiteral(" Tarihli Gelirler Kasaya Aktarıldı")));
        }
        // TL 150 is worth itself, USD 20 is worth 20 x 42.50 = 850. The euro rate was not entered
        // and stays null.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select parabirimi, carikod, tutar, tltutari, usdkuru, eurokuru from "
                                               "kasa order by kayitno"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("TL|TLALINAN|150.00|150.00|42.50|<null>"),
                              QStringLiteral("USD|USDALINAN|20.00|850.00|42.50|<null>")}));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Turizm/Hizli Bilet Satışı")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);

    // The day's cash as the cash window lists it.
    test::grantRights(p.db, QStringLiteral("kasa"), shell::Rights::full());
    QStringList listed;
    // Replaces the shower used for the ticket window, since the next window to open is the cash
    // book.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::ModuleWindow*>(&dialog);
        QVERIFY(w);
        w->show();
        Dataset& rows = w->dataset();
        // Loads all rows first, so that rowCount() covers the whole list and the loop does not
        // stop at a first portion.
        rows.fetchAll();
        for (int i = 0; i < rows.rowCount(); ++i) {
            // value() reads from the current row, so the cursor has to be moved before the two
            // fields are taken.
            rows.setCurrentRow(i);
            listed << rows.value(QStringLiteral("CARIKOD")).toString() + QLatin1Char('|') +
                          QString::number(rows.value(QStringLiteral("TUTAR")).toDouble());
        }
        w->close();
    });
    // Opened by a request object instead of a menu text. This window has its own rights row, kasa,
    // granted above.
    QCOMPARE(p.opener.open(cashbank::CashWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    // Sorted because the window's own row order is not the subject here. Each amount is in the
    // row's own currency, so the USD row shows 20 and not 850.
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("TLALINAN|150"), QStringLiteral("USDALINAN|20")}));
}

}  // namespace tst_ticketwindows

NORELSA_TEST_MAIN(tst_ticketwindows, TestTicketWindows)

#include "tst_ticketwindows.moc"
