// The black list and its window; statements, receipts, reconciliation letters
// and the statement mail; the movement reports and the account reports, over
// a real Firebird database, with the windows driven offscreen.

#include "accountbalance.h"
#include "accountreports.h"
#include "blacklist.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "docxtemplate.h"
#include "ekstrekomutlari.h"
#include "karaliste.h"
#include "messages.h"
#include "movementreports.h"
#include "printedtexts.h"
#include "query.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportpreviewwindow.h"
#include "rowbuilders.h"
#include "smtplistener.h"
#include "statementletter.h"
#include "statementmail.h"
#include "statementprints.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_rehberrapor.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <zip.h>
#include <pugixml.hpp>

namespace tst_accountreports {

using namespace nor;
using nor::test::printedTexts;
using namespace nor::accounts;
using nor::test::SmtpListener;
using nor::test::TestDatabase;

namespace {

// Nearly all test rows belong to this company. Rows stored under kOther are there to be left out,
// so a query that drops its company condition shows them in a result and fails the test.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
// This is both the login name and the kullanici value that addMovement writes, and a layout test
// expects it printed as "Kaydeden: ZUL".
const QString kUser = QStringLiteral("ZUL");

/// A fresh database and a login in company "01" as user "ZUL" (code 3).
struct Fixture {
    // The order of these members matters, because C++ initialises them in declaration order: db is
    // bound from t, tr from db, and session needs db and the folder of t. Moving t down would make
    // the others read a member that is not built yet. Destruction runs the other way, so the
    // session goes before the database it refers to.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, context(t.folder())};
    // Messages from the windows and commands end up here instead of on the screen. Tests read the
    // newest with last() and the whole sequence with shown, so both the wording and the number of
    // messages can be checked.
    RecordedMessages messages;

    // Static, because it is called while the fixture is still being constructed and so must not
    // depend on its other members. The company title and address are printed by the receipt, which
    // expects "NORVIK TİCARET --  Kadıköy"; changing them here means changing that test too.
    static shell::LoginContext context(const QString& folder)
    {
        shell::LoginContext ctx = test::login(kUser, folder);
        ctx.adsoyad = QStringLiteral("Zülal Kaya");
        ctx.sirketunvani = QStringLiteral("NORVIK TİCARET");
        ctx.sirketadresi = QStringLiteral("Kadıköy");
        return ctx;
    }

    // The extra hash holds further columns of the card by name, such as e_mail, il or
    // sonfaturatarihi. Tests that pass none depend on those columns being unset, for example the
    // card without a mail address.
    void addCard(const QString& code, const QString& title, const QString& company = kCompany,
                 const QVariantHash& extra = {})
    {
        test::addAccount(db, {code, title, company, extra});
    }

    // Inserts one movement and returns its key. A card is not required, and several tests add
    // movements for codes that have none. The amounts are stored as given, without rounding, which
    // the rounding tests rely on when they store 10.005. Issue date and due date are the same day
    // unless extra replaces one of them.
    qint64 addMovement(const QString& code, double borc, double alacak, const QDate& day,
                       const QString& kind = QStringLiteral("Fatura"), const QString& company = kCompany,
                       const QVariantHash& extra = {})
    {
        // The key is drawn before the insert because the document number and the description are
        // built from it: key 7 gives "E-7" and "Satır 7". Each row can therefore be recognised by
        // its text, and the caller gets the key without reading the row back.
        const qint64 key = db.genId(tr, QStringLiteral("AUTOINCCARIHAREKET"));
        // Every column's value, the extras replacing the defaults.
        QList<std::pair<QString, QVariant>> values{{QStringLiteral("kayitno"), key},
                                                   {QStringLiteral("sirketkodu"), company},
                                                   {QStringLiteral("carikod"), code},
                                                   {QStringLiteral("cariunvan"), QStringLiteral("Ünvan ") + code},
                                                   {QStringLiteral("evrakno"), QStringLiteral("E-%1").arg(key)},
                                                   {QStringLiteral("islemtarihi"), QDateTime(day, QTime(0, 0))},
                                                   {QStringLiteral("vadetarihi"), QDateTime(day, QTime(0, 0))},
                                                   {QStringLiteral("islemturu"), kind},
                                                   {QStringLiteral("aciklama"), QStringLiteral("Satır %1").arg(key)},
                                                   {QStringLiteral("borc"), borc},
                                                   {QStringLiteral("alacak"), alacak},
                                                   {QStringLiteral("parabirimi"), QStringLiteral("TL")},
                                                   {QStringLiteral("kullanici"), kUser}};
        // An extra value overwrites the default of the same name instead of being appended, since
        // an insert that names a column twice is rejected. The comparison is case-sensitive, so
        // extras must use lower-case names: "evrakno" replaces the default, while "EVRAKNO" would
        // be added as a second column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            bool replaced = false;
            for (auto& v : values)
                if (v.first == it.key()) {
                    v.second = it.value();
                    replaced = true;
                }
            if (!replaced) values << std::pair{it.key(), it.value()};
        }
        QStringList columns, names;
        QVariantHash params;
        // The column list and the placeholder list grow in the same pass, so their positions
        // match: the statement becomes "(kayitno, sirketkodu, ...) values (:kayitno, :sirketkodu,
        // ...)". Values travel as parameters, but the names go into the SQL text as they stand, so
        // a key of extra must be a real column of cari_hareket.
        for (const auto& [column, value] : values) {
            columns << column;
            names << QLatin1Char(':') + column;
            params.insert(column, value);
        }
        Query::exec(db, tr,
                    QStringLiteral("insert into cari_hareket (%1) values (%2)")
                        .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                    params);
        // The row is committed before the method returns, so a test can build its data first and
        // then hand the database to the code it checks.
        tr.commitWrites();
        return key;
    }

    /// The user's rights row for a module with these flags "E" (every other "H").
    void grant(const QString& module, const QStringList& granted)
    {
        test::grantRights(db, module, test::rightsGranting(granted));
    }

    // Adds one rule row for an account: group is the module, word is the forbidden or limited
    // operation, and limit is used by the words that compare an amount. The limit stands before
    // the company and the list kind in the parameters, so a rule for another company has to pass a
    // limit of 0 explicitly.
    void blackList(const QString& code, const QString& group, const QString& word, double limit = 0,
                   const QString& company = kCompany, const QString& kind = QStringLiteral("KARA LİSTE"))
    {
        // The key comes from the generator inside the statement, as no caller needs it;
        // addMovement fetches its key first because it returns it.
        Query::exec(
            db, tr,
            QStringLiteral("insert into karaliste (kayitno, sirketkodu, carikod, moduladi, islemturu, "
                           "islemtutari, listeturu) values (gen_id(AUTOINCKARALISTE, 1), :s, :c, :m, :w, :l, :k)"),
            {{QStringLiteral("s"), company},
             {QStringLiteral("c"), code},
             {QStringLiteral("m"), group},
             {QStringLiteral("w"), word},
             {QStringLiteral("l"), limit},
             {QStringLiteral("k"), kind}});
        tr.commitWrites();
    }

    // Reads through the same transaction that the tests hand to the rule classes, so it sees the
    // data as they do.
    QVariant scalar(const QString& sql, const QVariantHash& params = {}) { return Query::scalar(db, tr, sql, params); }
};

// Builds a rights record in memory for EkstreKomutlari::rights. It does not touch the database,
// unlike Fixture::grant, which stores a rights row for the windows to read. Each flag is first set
// to "H", then the listed ones to "E", so a test grants exactly what it names.
shell::Rights granted(std::initializer_list<shell::Right> rights)
{
    shell::Rights r;
    r.rowExists = true;
    for (QString& f : r.flags) f = QStringLiteral("H");
    for (shell::Right g : rights) r.set(g, QStringLiteral("E"));
    return r;
}

// A minimal word-processor package, written with libzip.
void writeDocx(const QString& path, const QStringList& paragraphs)
{
    // libzip does not copy a buffer source: with the free flag at 0 the bytes must stay alive
    // until zip_close has written them. This list holds them past the loop that adds the parts,
    // and each call replaces the contents of the call before.
    static QList<QByteArray> keep;
    QByteArray body;
    // Each entry is run markup, as made by run(), and goes into the paragraph without escaping.
    // Plain text or a bare ampersand here would give a broken document.
    for (const QString& p : paragraphs) body += "<w:p>" + p.toUtf8() + "</w:p>";
    // The three parts are the least a word-processor package needs: the content types, the
    // relationship that points to the main document, and the document itself. Their order must
    // match the names array below, since both are read with the same index.
    keep = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
            body + "</w:body></w:document>"};
    // zip_open creates the archive file but no folders, and the template's folder does not exist
    // yet in a fresh program folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // The test macros leave the function they stand in with a bare return when they fail, which is
    // why this helper returns void and not a success flag.
    QVERIFY(z);
    const char* names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml"};
    for (int i = 0; i < 3; ++i)
        zip_file_add(z, names[i],
                     zip_source_buffer(z, keep[i].constData(), static_cast<zip_uint64_t>(keep[i].size()), 0),
                     ZIP_FL_ENC_UTF_8);
    // Adding entries only queues them. The archive is read from the buffers and written to disk in
    // zip_close, so its result is the one that tells whether the template exists.
    QCOMPARE(zip_close(z), 0);
}

// Builds one text run; two calls joined give a paragraph whose text is cut at the run border. The
// preserve attribute keeps blanks at the ends of the text. Both placeholders are filled by one arg
// call, so a percent sign followed by a digit in the text is not expanded a second time.
QString run(const QString& text, bool bold = false)
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString(), text);
}

// Decodes quoted-printable text to bytes, not characters: "=C4=B0" becomes the two bytes C4 B0,
// which are the letter İ only once the caller reads the result as UTF-8. Converting each escape on
// its own to a character would break every letter longer than one byte.
QByteArray qpDecode(QByteArray text)
{
    // Soft line breaks go first. Left in, their equals sign would be taken for an escape and the
    // CR LF after it read as hexadecimal digits.
    text.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An equals sign with fewer than two characters after it is copied as it is, so the read
        // never passes the end. For a full escape the index moves by two here and by one in the
        // loop header, three bytes in all.
        if (text[i] == '=' && i + 2 < text.size()) {
            out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Returns one field of the whole result as texts, in list order, so a comparison checks which rows
// came and how they were sorted. All rows are fetched before counting, so that the loop covers the
// complete result and not a first portion.
QStringList column(Dataset& ds, const QString& field)
{
    ds.fetchAll();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(field)).toString();
    return out;
}

}  // namespace

// Qt Test runs each private slot as one test; a slot ending in _data supplies the rows, and the
// test of the same name runs once for each of them. Tests that need data build their own Fixture,
// so every run and every data row starts with a fresh database and no test depends on the order of
// the others.
class TestAccountReports : public QObject {
    Q_OBJECT
private slots:
    // Black list.
    void blackListRule_data();
    void blackListRule();
    void blackList_refusalWinsOverLimitWhateverTheTotal();
    void blackListWindow_savesNewRowWithItsDefaultsAndRefusesEmptyModule();

    // Statements and receipts.
    void receipt_amountInWordsAndTitle_data();
    void receipt_amountInWordsAndTitle();
    void statement_thirtyRowsPreviewWithRunningBalancesAndExportToPdf();
    void statement_needsReportRight();
    void detailedStatement_printsTheInvoiceLinesUnderTheirMovement();
    void statementLayout_printsEveryColumnItNames_data();
    void statementLayout_printsEveryColumnItNames();
    void statementPreview_loadedLayoutReadsItsNewColumnsAndOldPagesHold();

    // Letters.
    void reconciliationLetter_placeholderSplitAcrossRunsGetsTheTitle();
    void reconciliationLetterForZeroOrCreditBalance_getsWordsOfItsOwnBalance_data();
    void reconciliationLetterForZeroOrCreditBalance_getsWordsOfItsOwnBalance();
    void reconciliationLetter_statesEveryCurrencysBalance_data();
    void reconciliationLetter_statesEveryCurrencysBalance();
    void reconciliationLetterCopyName_isSafeAndStaysInsideYedek_data();
    void reconciliationLetterCopyName_isSafeAndStaysInsideYedek();
    void reconciliationLetter_missingTemplateNamesItsPath();
    void baBsLetter_figuresOfTheMonthAboveTheThreshold();

    // Mail.
    void statementMail_debitTotalUnderToplamBorcAndCreditUnderToplamAlacak();
    void statementMail_htmlEscapesAccountData();
    void statementMail_sentToListenerWithHtmlRows();
    void statementMail_refusedWithoutSettingsOrAddress();

    // Movement reports.
    void movementReports_kindTicksKeepEveryOtherCriterion();
    void balanceReport_recomputesBroughtForwardAtEveryListing();
    void movementReports_groupedHavingByReport_data();
    void movementReports_groupedHavingByReport();
    void roundingFixAndCurrencyChange_needChangeRightOfCariHareket();
    void roundingFix_roundsEveryRowOfTheCompanyAndKeepsCachedBalances();
    void movementReportWindow_listsWithTotalsAndSideWord();

    // Account reports.
    void accountReportsNoInvoiceInRange_groupedSoTheCompanyFilterHolds();
    void accountReports_criteriaBlanksOrderAndTotals();
    void accountReportsWindow_listsOnlyTheCompanyAndGatesTheLedger();
    void reportWindows_criteriaLabelsWholeAndApart();
};

// ---- black list ---------------------------------------------------------------

void TestAccountReports::blackListRule_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("check");  // what the saving window asks
    QTest::addColumn<double>("amount");
    // The effect travels as an int; blackListRule casts the verdict's effect the same way before
    // comparing.
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("message");

    const int allow = static_cast<int>(BlackListVerdict::Effect::Allow);
    const int warn = static_cast<int>(BlackListVerdict::Effect::Warn);
    const int refuse = static_cast<int>(BlackListVerdict::Effect::Refuse);
    QTest::newRow("invoiced sale refused")
        << blacklist::kFatura << blacklist::kFaturaliSatisYapma << 0.0 << "sale" << 10.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ";
    // The limit appears in the message in Turkish notation, 1000.0 as "1.000,00". This row and the
    // next two fix the border: 1500 is above the limit and refused, 900 passes, and exactly 1000
    // passes as well, so the comparison is strictly greater.
    QTest::newRow("sale above limit refused")
        << blacklist::kFatura << blacklist::kTutardanBuyukSatisYapma << 1000.0 << "sale" << 1500.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 1.000,00 ) TUTARDAN YÜKSEK "
           "SATIŞ YAPMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("sale below limit allowed")
        << blacklist::kFatura << blacklist::kTutardanBuyukSatisYapma << 1000.0 << "sale" << 900.0 << allow << "";
    QTest::newRow("sale at the limit allowed")
        << blacklist::kFatura << blacklist::kTutardanBuyukSatisYapma << 1000.0 << "sale" << 1000.0 << allow << "";
    // A warning word never blocks: even 5000 with a limit of 0 gives Warn, and the message is the
    // short one without a reason.
    QTest::newRow("invoice warning only warns") << blacklist::kFatura << blacklist::kFaturadaUyar << 0.0 << "sale"
                                                << 5000.0 << warn << "DİKKAT ... BU CARI KARA LİSTEDE.";
    // This word concerns open-account sales alone. The same rule and amount with the open flag
    // off, in the next row, is allowed.
    QTest::newRow("open-account sale refused")
        << blacklist::kFatura << blacklist::kAcikFaturaliSatisYapma << 0.0 << "open sale" << 10.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... ACIK FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("closed sale passes the open-account word")
        << blacklist::kFatura << blacklist::kAcikFaturaliSatisYapma << 0.0 << "sale" << 10.0 << allow << "";
    QTest::newRow("sales return refused")
        << blacklist::kFatura << blacklist::kIadeFaturasiAlma << 0.0 << "return" << 10.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... SATIŞ İADE FATURASI ALMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("purchase refused") << blacklist::kFatura << blacklist::kFaturaliAlimYapma << 0.0 << "purchase"
                                      << 10.0 << refuse
                                      << "UYARI ... BU CARI KARA LİSTEDE... FATURALI ALIM YAPMAYA İZİN VERİLMİYOR. ";
    // A word takes effect only under the group it belongs to. Here the invoiced-sale word is
    // stored under kKasa, so the invoice check finds nothing to apply.
    QTest::newRow("word under a foreign group has no effect")
        << blacklist::kKasa << blacklist::kFaturaliSatisYapma << 0.0 << "sale" << 10.0 << allow << "";
    // A limit of zero is a real limit and does not mean "no limit": an order of 1 is greater than
    // 0 and is refused, with "0,00" in the message.
    QTest::newRow("order above a zero limit refused")
        << blacklist::kSiparis << blacklist::kTutardanBuyukSiparisAlma << 0.0 << "order" << 1.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 0,00 ) TUTARDAN "
           "YÜKSEK SATIŞ YAPMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("note above limit refused")
        << blacklist::kSenet << blacklist::kTutardanBuyukSenetAlma << 250.5 << "note" << 300.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 250,50 ) TUTARDAN "
           "YÜKSEK SENET ALMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("cheque entry refused")
        << blacklist::kCek << blacklist::kCekGirisineIzinVerme << 0.0 << "cheque" << 1.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... ÇEK GİRİŞİNE İZİN VERİLMİYOR. ";
    QTest::newRow("note partial payment refused")
        << blacklist::kSenet << blacklist::kSenetKismiOdemeAlma << 0.0 << "partial" << 1.0 << refuse
        << "UYARI ... BU CARI KARA LİSTEDE... SENET KISMI ÖDEME ALMAYA İZİN VERİLMİYOR. ";
    QTest::newRow("no operation word") << blacklist::kFatura << blacklist::kIslemYok << 0.0 << "sale" << 10.0 << allow
                                       << "";
}

// Stores one rule for account C1, asks the check named by the data row and compares effect and
// message. The rule is saved under a list kind other than the fixture's default, so the expected
// verdicts also show that the kind of list does not change them.
void TestAccountReports::blackListRule()
{
    QFETCH(QString, group);
    QFETCH(QString, word);
    QFETCH(double, limit);
    QFETCH(QString, check);
    QFETCH(double, amount);
    QFETCH(int, effect);
    QFETCH(QString, message);
    Fixture f;
    f.blackList(QStringLiteral("C1"), group, word, limit, kCompany, QStringLiteral("KIRMIZI LİSTE"));
    // The same rule in another company, and for another account, changes nothing.
    f.blackList(QStringLiteral("C2"), blacklist::kFatura, blacklist::kFaturaliSatisYapma);
    f.blackList(QStringLiteral("C3"), blacklist::kFatura, blacklist::kFaturaliSatisYapma, 0, kOther);

    BlackList list(f.db, f.tr);
    const AccountRef account{kCompany, QStringLiteral("C1")};
    // Maps the check word of the data row to the method a saving window would call. The last line
    // has no condition, so a word not listed above it ends up in checkCheque; a new kind of check
    // needs its own line before that one.
    const auto verdict = [&](const AccountRef& a) {
        if (check == QLatin1String("sale")) return list.checkInvoice(a, InvoiceOperation::Sale, false, amount);
        if (check == QLatin1String("open sale")) return list.checkInvoice(a, InvoiceOperation::Sale, true, amount);
        if (check == QLatin1String("return")) return list.checkInvoice(a, InvoiceOperation::SaleReturn, false, amount);
        if (check == QLatin1String("purchase")) return list.checkInvoice(a, InvoiceOperation::Purchase, false, amount);
        if (check == QLatin1String("order")) return list.checkOrder(a, amount);
        if (check == QLatin1String("note")) return list.checkNote(a, amount);
        // A partial payment is judged without an amount, so the amount column of that data row is
        // not used.
        if (check == QLatin1String("partial")) return list.checkNotePartialPayment(a);
        return list.checkCheque(a, amount);
    };
    const BlackListVerdict v = verdict(account);
    QCOMPARE(static_cast<int>(v.effect), effect);
    QCOMPARE(v.message, message);
    // Account code C1 also stands for a different account in company "02", where it has no rule. A
    // lookup by code alone would refuse it here.
    QVERIFY(!verdict(AccountRef{kOther, QStringLiteral("C1")}).refused());
}

// The account has two rules in the same group, a limit of 1000 and an outright refusal, with the
// limit stored first. Totals of 10 and 999 pass the limit and 5000 breaks it, and all three must
// be refused with the outright text. At 5000 both rules would refuse, so the message is what shows
// which one answered.
void TestAccountReports::blackList_refusalWinsOverLimitWhateverTheTotal()
{
    Fixture f;
    f.blackList(QStringLiteral("C1"), blacklist::kFatura, blacklist::kTutardanBuyukSatisYapma, 1000);
    f.blackList(QStringLiteral("C1"), blacklist::kFatura, blacklist::kFaturaliSatisYapma);
    BlackList list(f.db, f.tr);
    for (double total : {10.0, 999.0, 5000.0}) {
        const BlackListVerdict v =
            list.checkInvoice({kCompany, QStringLiteral("C1")}, InvoiceOperation::Sale, false, total);
        QVERIFY(v.refused());
        QVERIFY(v.message.contains(QStringLiteral("FATURALI SATIŞ YAPMAYA")));
    }
}

// Drives the window through its handlers: a new row, a refused save, a good save, then an edit of
// that row. Rights are granted before the window is built, and the account picker is replaced by a
// function, so no dialog waits for input.
void TestAccountReports::blackListWindow_savesNewRowWithItsDefaultsAndRefusesEmptyModule()
{
    Fixture f;
    f.grant(QStringLiteral("karaliste"), {QStringLiteral("FORMGIRISI"), QStringLiteral("YENIKAYIT"),
                                          QStringLiteral("KAYIT"), QStringLiteral("DEGISTIRME")});
    Tfrm_karaliste window(f.session, f.messages);
    int picks = 0;
    // Counts its calls and returns a fixed account. The account's title and responsible user are
    // also expected in the edits and the saved row, so the values must agree with the checks
    // below.
    window.pickAccount = [&picks]() -> std::optional<Tfrm_karaliste::PickedAccount> {
        ++picks;
        return Tfrm_karaliste::PickedAccount{QStringLiteral("C7"), QStringLiteral("YEDİ LTD"), QStringLiteral("Ayşe")};
    };
    window.FormShow();
    QVERIFY(window.btn_yeniClick());
    QCOMPARE(picks, 1);  // a new row opens the picker at once
    QCOMPARE(window.edt_carikod->text(), QStringLiteral("C7"));
    QCOMPARE(window.edt_kullanici->text(), QStringLiteral("Ayşe"));
    QCOMPARE(window.cmb_islemturu->currentText(), blacklist::kIslemYok);
    QCOMPARE(window.cmb_listeturu->currentText(), blacklist::kKaraListe);

    // The module is emptied through the edit text of the combo box, as a user would by deleting
    // it. The save must then fail and leave the table empty, which the count after the message
    // confirms.
    window.cmb_moduladi->setEditText(QString());
    QVERIFY(!window.btn_kaydetClick());
    QCOMPARE(f.messages.last(), blacklist::kModuleRequired);
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from karaliste")).toInt(), 0);

    window.cmb_moduladi->setCurrentText(blacklist::kFatura);
    window.cmb_islemturu->setCurrentText(blacklist::kFaturaliSatisYapma);
    QVERIFY(window.btn_kaydetClick());
    QCOMPARE(f.messages.last(), blacklist::kSaved);

    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select sirketkodu, carikod, cariunvan, moduladi, islemturu, listeturu, islemtutari, "
                       "kullanici, islemtarihi, degistirmetarihi from karaliste"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kCompany);
    QCOMPARE(q.value(1).toString(), QStringLiteral("C7"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("YEDİ LTD"));
    QCOMPARE(q.value(3).toString(), blacklist::kFatura);
    QCOMPARE(q.value(4).toString(), blacklist::kFaturaliSatisYapma);
    QCOMPARE(q.value(5).toString(), blacklist::kKaraListe);
    QCOMPARE(q.value(6).toDouble(), 0.0);
    QCOMPARE(q.value(7).toString(), QStringLiteral("Ayşe"));
    // The entry date is stored as today's day at midnight, without the time, while the change date
    // of a new row stays null.
    QCOMPARE(q.value(8).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(q.value(9).isNull());
    // There is exactly one row: the refused attempt before it left nothing behind, and the good
    // save wrote once.
    QVERIFY(!q.next());
    q.close();
    // The saving windows see the rule at once.
    QVERIFY(BlackList(f.db, f.tr)
                .checkInvoice({kCompany, QStringLiteral("C7")}, InvoiceOperation::Sale, false, 1)
                .refused());

    // An edited row is checked the same way and saved without a message.
    const int shown = f.messages.shown.size();
    QVERIFY(window.btn_degistirClick());
    window.cmb_moduladi->setEditText(QString());
    QVERIFY(!window.btn_kaydetClick());
    QCOMPARE(f.messages.last(), blacklist::kModuleRequired);
    window.cmb_moduladi->setCurrentText(blacklist::kSiparis);
    QVERIFY(window.btn_kaydetClick());
    // The one message counted is the refusal for the empty module. Saving an edited row adds none,
    // whereas saving the new row ended with kSaved, so the two paths differ here on purpose of the
    // rule being tested.
    QCOMPARE(f.messages.shown.size(), shown + 1);
    QCOMPARE(f.scalar(QStringLiteral("select moduladi from karaliste")).toString(), blacklist::kSiparis);
}

// ---- statements and receipts --------------------------------------------------

void TestAccountReports::receipt_amountInWordsAndTitle_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("islemturu");
    QTest::addColumn<QString>("ozelkod1");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("title");
    // The blanks inside the words are part of the expected text: two stand after "TL", and when
    // there is no kuruş they remain at the end, as in "Bin TL  ". An amount of 1234.50 is worded
    // as 1234 lira and 50 kuruş. Trimming the expected values would make the rows fail.
    QTest::newRow("debit with kuruş") << 1234.50 << 0.0 << "C.Hareket"
                                      << ""
                                      << "BinIkiYüzOtuzDört TL  Elli  Kr"
                                      << "BORC DEKONTU";
    QTest::newRow("debit without kuruş") << 1000.0 << 0.0 << "C.Hareket"
                                         << ""
                                         << "Bin TL  "
                                         << "BORC DEKONTU";
    QTest::newRow("credit") << 0.0 << 250.0 << "Nakit"
                            << ""
                            << "IkiYüzElli TL  "
                            << "ALACAK DEKONTU";
    // The title normally follows the side that has the amount, BORC or ALACAK. For a "Senet"
    // movement with ozelkod1 "TAHSİL" the collection title is expected instead, although the
    // amount is an ordinary credit.
    QTest::newRow("note collected") << 0.0 << 75.25 << "Senet"
                                    << "TAHSİL"
                                    << "YetmisBes TL  YirmiBes  Kr"
                                    << "SENET TAHSİL DEKONTU";
}

// Checks the words and the title twice: first from the static functions, then as printed on the
// receipt prepared from the stored movement, so an error in the layout or in loading the row is
// seen as well.
void TestAccountReports::receipt_amountInWordsAndTitle()
{
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, islemturu);
    QFETCH(QString, ozelkod1);
    QFETCH(QString, words);
    QFETCH(QString, title);
    Fixture f;
    const qint64 key =
        f.addMovement(QStringLiteral("C1"), borc, alacak, QDate(2024, 3, 5), islemturu, kCompany,
                      {{QStringLiteral("ozelkod1"), ozelkod1.isEmpty() ? QVariant() : QVariant(ozelkod1)}});
    // The words come back as an optional; value_or turns a missing result into an empty text,
    // which then fails the comparison instead of reading an empty optional.
    QCOMPARE(StatementPrints::receiptWords(borc, alacak, QStringLiteral("TL")).value_or(QString()), words);
    QCOMPARE(StatementPrints::receiptTitle(borc, alacak, islemturu, ozelkod1), title);

    // The prints look for their layout files under programyolu. A copy of the login context is
    // pointed at the layouts folder given by the build, so the receipt uses the real dekont1.frf
    // while the fixture's own context stays unchanged.
    shell::LoginContext ctx = f.session.ctx;
    ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    StatementPrints prints(f.db, f.tr, ctx);
    auto print = prints.receipt(key);
    QCOMPARE(QFileInfo(print->report.fileName()).fileName(), QStringLiteral("dekont1.frf"));
    QCOMPARE(print->report.title(), QStringLiteral("DEKONT"));  // the report's name, not its file
    auto doc = print->report.prepare();
    const QStringList texts = printedTexts(*doc);
    QVERIFY2(texts.contains(words), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(title));
    // The company line is put together from the title and address that Fixture::context sets, with
    // two blanks after the dashes.
    QVERIFY(texts.contains(QStringLiteral("NORVIK TİCARET --  Kadıköy")));
    QVERIFY(texts.contains(QStringLiteral("Ünvan C1")));
}

// Prints a statement of thirty movements through the command a window uses, then checks the
// running balance of each line, the page count, the texts passed in and the exported PDF.
void TestAccountReports::statement_thirtyRowsPreviewWithRunningBalancesAndExportToPdf()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    QList<double> running;
    double balance = 0;
    // Every third row is a credit of 150 times its number, the others a debit of 100 times the
    // number plus 0.25. The balance starts 100.25, 300.50, -149.50, so it also crosses zero. A
    // quarter is exact in binary, so these sums carry no rounding error into the comparison.
    for (int i = 1; i <= 30; ++i) {
        const double borc = i % 3 == 0 ? 0.0 : 100.0 * i + 0.25;
        const double alacak = i % 3 == 0 ? 150.0 * i : 0.0;
        f.addMovement(QStringLiteral("C1"), borc, alacak, QDate(2024, 1, 1).addDays(i));
        balance += borc - alacak;
        running << balance;
    }
    f.addMovement(QStringLiteral("C2"), 999, 0, QDate(2024, 1, 2));  // another account's row

    EkstreKomutlari komutlar(f.session, f.messages);
    komutlar.rights = granted({shell::Right::RAPOR});
    QStringList texts;
    int pages = 0;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("ekstre.pdf"));
    // Takes the place of the preview window. The print is handed over by reference, so everything
    // needed later, the texts, the page count and the PDF, is taken out inside the call.
    komutlar.preview = [&](StatementPrint& print) {
        auto doc = print.report.prepare();
        texts = printedTexts(*doc);
        pages = doc->pageCount();
        ReportExporter::pdf(*doc, pdf, print.report.title());
    };
    StatementTexts t;
    t.sideWord = QStringLiteral("Borc");
    t.ozelkod1Caption = QStringLiteral("Proje");
    QVERIFY(komutlar.sabitEkstre(StatementForm::Wide, StatementList::ofAccount({kCompany, QStringLiteral("C1")}), t));
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(pages >= 2);
    // Every line carries the balance of all lines so far, in list order.
    int at = 0;
    for (double b : running) {
        const QString text = displayformat::formatNumber(b, QStringLiteral("#,##0.00"));
        // The search starts at the previous hit, so the balances must appear in the order of the
        // rows and not merely somewhere on the pages. Every row moves the balance, so two
        // neighbouring lines never look for the same text and one hit cannot serve both.
        at = texts.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(text));
    }
    QVERIFY(!texts.contains(QStringLiteral("999,00")));
    QVERIFY(texts.contains(QStringLiteral("Proje")));
    QVERIFY(texts.contains(QStringLiteral("Borc")));
    QVERIFY(texts.contains(QStringLiteral("Kayıt Sayısı : 30")));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so the check tells a real export from an empty or
    // foreign file.
    QVERIFY(file.read(5) == "%PDF-");
}

// The user holds NETUYGULAMA but not RAPOR. Statement and receipt must both refuse with one
// message each, and the preview function must not be reached. The receipt key is arbitrary, since
// the refusal does not depend on it.
void TestAccountReports::statement_needsReportRight()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    f.addMovement(QStringLiteral("C1"), 10, 0, QDate(2024, 1, 2));
    EkstreKomutlari komutlar(f.session, f.messages);
    komutlar.rights = granted({shell::Right::NETUYGULAMA});
    bool shown = false;
    komutlar.preview = [&](StatementPrint&) { shown = true; };
    QVERIFY(
        !komutlar.sabitEkstre(StatementForm::Narrow, StatementList::ofAccount({kCompany, QStringLiteral("C1")}), {}));
    QVERIFY(!komutlar.dekontBas(1));
    QVERIFY(!shown);
    QCOMPARE(f.messages.shown, (QStringList{shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised}));
}

// The invoice lines are tied to their movement by the document number: the movement's evrakno and
// the lines' faturano are both "FT-1". Two lines of 59 make up its 118. The positions in the
// printed texts must run invoice, VIDA-8, SOMUN-8, then the cash movement, so lines printed under
// the wrong movement or at the end are noticed.
void TestAccountReports::detailedStatement_printsTheInvoiceLinesUnderTheirMovement()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const QDate day(2024, 2, 10);
    f.addMovement(QStringLiteral("C1"), 118, 0, day, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("evrakno"), QStringLiteral("FT-1")}});
    f.addMovement(QStringLiteral("C1"), 0, 50, day.addDays(1), QStringLiteral("Nakit"));
    for (const QString& stock : {QStringLiteral("VIDA-8"), QStringLiteral("SOMUN-8")})
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, faturano, faturatarihi, carikod, "
                                   "stokkodu, stokadi, miktar, toplamtutar) values (gen_id(AUTOINCFATURAHAREKETI, 1), "
                                   ":s, 'FT-1', :d, 'C1', :k, :a, 2, 59)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("k"), stock},
                     {QStringLiteral("a"), stock + QStringLiteral(" adı")}});
    StatementPrints prints(f.db, f.tr, f.session.ctx);
    auto print =
        prints.form(StatementForm::DetailedNarrow, StatementList::ofAccount({kCompany, QStringLiteral("C1")}), {});
    // The prepared document is a temporary that lives until the end of this statement;
    // printedTexts returns its own list, so nothing points into the document afterwards.
    const QStringList texts = printedTexts(*print->report.prepare());
    const int invoice = texts.indexOf(QStringLiteral("FT-1"));
    const int first = texts.indexOf(QStringLiteral("VIDA-8"));
    const int second = texts.indexOf(QStringLiteral("SOMUN-8"));
    const int cash = texts.indexOf(QStringLiteral("Nakit"));
    QVERIFY(invoice >= 0 && first > invoice && second > first && cash > second);
}

namespace {

// The wide statement's layout with one object added to a band (a group
// header added first when the band is one), written to `folder`.
QString statementLayoutWith(const QString& folder, ReportBand::Type bandType, const ReportObject& added,
                            const QString& groupCondition = {})
{
    // The real layout is loaded and changed in memory only, and the result goes to another folder.
    // The tests thus work on the true wide statement without altering the file.
    ReportLayout layout = ReportLayout::load(
        QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(StatementPrints::formFile(StatementForm::Wide)));
    // The group header goes directly before the master data band, and it is inserted before the
    // loop below, so that a test adding its object to a GroupHeader band finds the new one.
    // Without a condition no header is made.
    if (!groupCondition.isEmpty()) {
        ReportBand header;
        header.type = ReportBand::Type::GroupHeader;
        header.height = 6;
        header.condition = groupCondition;
        const auto master = std::find_if(layout.bands.begin(), layout.bands.end(),
                                         [](const ReportBand& b) { return b.type == ReportBand::Type::MasterData; });
        layout.bands.insert(master, header);
    }
    // Only the first band of the wanted type receives the object. Stopping there keeps the
    // expected number of printed texts predictable when a layout has several bands of one type.
    for (ReportBand& b : layout.bands)
        if (b.type == bandType) {
            b.objects.push_back(added);
            break;
        }
    // The file name is fixed; callers pass a temporary folder of their own, so two tests do not
    // write to the same file.
    const QString path = QDir(folder).filePath(QStringLiteral("ekstre_ek.frf"));
    layout.save(path);
    return path;
}

// Makes a text object that either holds a text, with expressions in square brackets, or is bound
// to a field; the tests fill one of the two. Its height of 4 fits into the added group header,
// which is 6 high.
ReportObject textObject(const QString& text, const QString& field = {}, const QString& format = {})
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.name = QStringLiteral("Ek");
    o.rect = QRectF(0, 0, 60, 4);
    o.text = text;
    o.field = field;
    o.format = format;
    return o;
}

}  // namespace

// Each row names a column in a different place: a bound field, a text, an alias-qualified field, a
// footer sum and a group condition. The last column is the exact number of times the text must be
// printed, which depends on the two movements the test stores.
void TestAccountReports::statementLayout_printsEveryColumnItNames_data()
{
    // A layout reads only the columns it names: one that names a column the
    // fixed forms do not print still prints it, wherever the name stands.
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("times");
    const int master = static_cast<int>(ReportBand::Type::MasterData);
    const int footer = static_cast<int>(ReportBand::Type::PageFooter);
    const int group = static_cast<int>(ReportBand::Type::GroupHeader);
    // Only the first of the two movements has an account code, so the text is expected once.
    QTest::newRow("field of a row") << master << QString() << QStringLiteral("MUHASEBEKODU") << QString() << QString()
                                    << QStringLiteral("120.01") << 1;
    // Both movements were written by the same user, so the sentence appears once for each line.
    QTest::newRow("inside a text") << master << QStringLiteral("Kaydeden: [kullanici]") << QString() << QString()
                                   << QString() << QStringLiteral("Kaydeden: ZUL") << 2;
    // The change date is set four days after 1 March 2024 on the first movement and left out on
    // the second, hence one "05.03.2024".
    QTest::newRow("qualified by the alias")
        << master << QString() << QStringLiteral("frDBDataSet1.\"DEGISTIRMETARIHI\"") << QStringLiteral("dd.MM.yyyy")
        << QString() << QStringLiteral("05.03.2024") << 1;
    // The footer sums a column that no line prints: 5 from the first movement and 7 from the
    // second give "12,00".
    QTest::newRow("running sum in the footer")
        << footer << QStringLiteral("[RUNSUM([EVRAKKAYITNO])]") << QString() << QStringLiteral("#,##0.00") << QString()
        << QStringLiteral("12,00") << 1;
    // Here the column stands in the group condition alone. The values "FT" and "KS" form two
    // groups, so the heading is printed twice; if the column were not read, the change of group
    // could not be seen.
    QTest::newRow("group condition only") << group << QStringLiteral("Grup başı") << QString() << QString()
                                          << QStringLiteral("[EVRAKCINSI]") << QStringLiteral("Grup başı") << 2;
}

// Stores two movements, prints them with the widened layout and counts the text. The amounts
// 100,00 and 40,00 must still be there, which shows that collecting the extra column did not push
// out the columns the layout printed before.
void TestAccountReports::statementLayout_printsEveryColumnItNames()
{
    QFETCH(int, band);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, format);
    QFETCH(QString, group);
    QFETCH(QString, printed);
    QFETCH(int, times);
    Fixture f;
    const QDate day(2024, 3, 1);
    f.addMovement(QStringLiteral("C1"), 100, 0, day, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("muhasebekodu"), QStringLiteral("120.01")},
                   {QStringLiteral("evrakkayitno"), 5},
                   {QStringLiteral("evrakcinsi"), QStringLiteral("FT")},
                   {QStringLiteral("degistirmetarihi"), QDateTime(day.addDays(4), QTime(0, 0))}});
    f.addMovement(QStringLiteral("C1"), 0, 40, day.addDays(1), QStringLiteral("Nakit"), kCompany,
                  {{QStringLiteral("evrakkayitno"), 7}, {QStringLiteral("evrakcinsi"), QStringLiteral("KS")}});
    QTemporaryDir folder;
    const QString path =
        statementLayoutWith(folder.path(), static_cast<ReportBand::Type>(band), textObject(text, field, format), group);

    StatementPrints prints(f.db, f.tr, f.session.ctx);
    auto print = prints.layout(path, StatementList::ofAccount({kCompany, QStringLiteral("C1")}));
    const QStringList texts = printedTexts(print->report);
    // The count must match exactly, since a text printed too often is as wrong as a missing one.
    // On failure the message lists all printed texts.
    QVERIFY2(texts.count(printed) == times, qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("100,00")) && texts.contains(QStringLiteral("40,00")));
    // What no expression names is not read.
    if (field != QStringLiteral("MUHASEBEKODU")) QCOMPARE(print->rows->fieldIndex(QStringLiteral("MUHASEBEKODU")), -1);
}

void TestAccountReports::statementPreview_loadedLayoutReadsItsNewColumnsAndOldPagesHold()
{
    // The preview's "load layout" prepares the same print again under a
    // layout that names a column its rows were opened without.
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    // Forty rows, every fourth with a credit of 7.50 beside its debit. Each carries its own
    // account code, M-1 to M-40, so a line that repeated another row's value would leave one of
    // the codes out.
    for (int i = 1; i <= 40; ++i)
        f.addMovement(QStringLiteral("C1"), 10.0 * i, i % 4 == 0 ? 7.5 : 0.0, QDate(2024, 1, 1).addDays(i),
                      QStringLiteral("Fatura"), kCompany,
                      {{QStringLiteral("muhasebekodu"), QStringLiteral("M-%1").arg(i)}});
    StatementPrints prints(f.db, f.tr, f.session.ctx);
    StatementTexts t;
    t.sideWord = QStringLiteral("Borc");
    auto print = prints.form(StatementForm::Wide, StatementList::ofAccount({kCompany, QStringLiteral("C1")}), t);
    // The built-in form opens its rows without this column. That is the starting point of the
    // test: loading the new layout has to get a column that is not in the rows so far.
    QCOMPARE(print->rows->fieldIndex(QStringLiteral("MUHASEBEKODU")), -1);
    const QStringList before = printedTexts(print->report);
    // This document is held across the layout change. Its texts are read only at the end and
    // compared with those printed before, so the change must not reach into documents already
    // handed out.
    const std::shared_ptr<ReportDocument> opened = print->report.prepare();  // laid out only after the change

    QTemporaryDir folder;
    const QString path = statementLayoutWith(folder.path(), ReportBand::Type::MasterData,
                                             textObject(QString(), QStringLiteral("MUHASEBEKODU")));
    // The window keeps working with the report behind the pointer when a layout is loaded, so
    // print must live longer than the window; it is declared earlier and therefore destroyed
    // later.
    ReportPreviewWindow preview(print->report.prepare(), &print->report, f.messages);
    QVERIFY(preview.loadLayout(path));
    QVERIFY(f.messages.shown.isEmpty());
    const QStringList after = printedTexts(preview.document());
    // The list is searched for whole texts, so "M-1" is not satisfied by "M-10".
    for (int i = 1; i <= 40; ++i) QVERIFY2(after.contains(QStringLiteral("M-%1").arg(i)), qPrintable(after.join('|')));
    QVERIFY(after.contains(QStringLiteral("Kayıt Sayısı : 40")));
    // A document prepared before the change still prints what it printed.
    QCOMPARE(printedTexts(*opened), before);
}

// ---- letters ---------------------------------------------------------------

void TestAccountReports::reconciliationLetter_placeholderSplitAcrossRunsGetsTheTitle()
{
    Fixture f;
    const QString folder = f.t.folder();
    // The placeholder TXT_FIRMA is cut in two, "TXT_FI" in a plain run and "RMA," in a bold one,
    // as word processors do when the format changes inside a word. A replacement that looks at
    // single runs would miss it. The second argument of templatePath is false here and true for
    // the Ba/Bs letter.
    writeDocx(ReconciliationLetter::templatePath(folder, false),
              {run(QStringLiteral("Sayın TXT_FI")) + run(QStringLiteral("RMA,"), true),
               run(QStringLiteral("Bakiyeniz TXT_BAKIYE TXT_DURUM (TXT_TUTARYAZISI) TXT_TARIH"))});
    LetterRequest r;
    r.programFolder = folder;
    r.account = {kCompany, QStringLiteral("C1")};
    r.accountTitle = QStringLiteral("ÖZ & ŞEN TİCARET");
    // Debit 2234.50 less credit 1000 gives the 1.234,50 and "Borc" expected in the letter. The
    // account has no movements in this test, so the letter can only take them from here.
    r.balance = BalanceFigures{QStringLiteral("TL"), 2234.5, 1000.0, 3};
    r.today = QDate(2024, 4, 30);
    EkstreKomutlari komutlar(f.session, f.messages);
    QVERIFY(komutlar.mutabakatMektubu(r));
    const QString copy = ReconciliationLetter::copyPath(folder, r.accountTitle);
    QCOMPARE(f.messages.last(), ReconciliationLetter::createdMessage(copy));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("ÖZ & ŞEN TİCARET.docx"));

    DocxTemplate doc;
    doc.open(copy);
    // The ampersand of the title reads back as a single character, so it was neither lost nor
    // escaped twice on its way through the XML. The words have one blank after "TL", unlike the
    // receipt, which has two.
    QCOMPARE(doc.plainText(), QStringLiteral("Sayın ÖZ & ŞEN TİCARET,\nBakiyeniz 1.234,50 Borc "
                                             "(BinIkiYüzOtuzDört TL Elli  Kr) 30.04.2024"));
    // A valid package with well-formed XML in every part.
    int code = 0;
    // ZIP_CHECKCONS makes libzip apply stricter consistency checks while opening and fail on an
    // archive that does not hold together.
    zip_t* z = zip_open(QFile::encodeName(copy).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    QVERIFY(z);
    // The template had three parts, and the copy must have the same three: replacing text neither
    // adds nor drops an entry.
    QCOMPARE(zip_get_num_entries(z, 0), zip_int64_t(3));
    for (zip_int64_t i = 0; i < 3; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        QCOMPARE(zip_fread(file, data.data(), st.size), static_cast<zip_int64_t>(st.size));
        zip_fclose(file);
        pugi::xml_document x;
        QVERIFY(x.load_buffer(data.constData(), static_cast<size_t>(data.size())));
    }
    // The archive was only read, so it is closed with zip_discard, which frees it without writing
    // anything.
    zip_discard(z);
}

// With several open currencies the letter lists TL, EURO and USD in that order, whatever the order
// of the figures here. If all balances are on one side, the side word is given once; if they
// differ, each amount carries its own word and the side field stays empty, which is the "||" in
// the second row.
void TestAccountReports::reconciliationLetter_statesEveryCurrencysBalance_data()
{
    QTest::addColumn<QList<double>>("tlUsdEuro");  ///< each currency's debit less credit
    QTest::addColumn<QString>("expected");         ///< bakiye | durum | words
    // The letter of an account owing 2.000 TL, 300,59 EURO and 1.273,10 USD
    // said "1.273,10 (… USD …) Alacak": the bottom panel's currency alone.
    QTest::newRow("all credit") << QList<double>{-2000.0, -1273.10, -300.59}
                                << "2.000,00 TL; 300,59 EURO; 1.273,10 USD|Alacak|"
                                   "IkiBin TL; ÜcYüz EURO ElliDokuz  Cent; BinIkiYüzYetmisÜc USD On  Cent";
    QTest::newRow("debit and credit") << QList<double>{1000.0, 0.0, -300.59}
                                      << "1.000,00 TL Borc; 300,59 EURO Alacak||Bin TL; ÜcYüz EURO ElliDokuz  Cent";
    // One currency with a balance: the letter as before, of the panel's figures.
    QTest::newRow("one currency open") << QList<double>{0.0, 10.25, 0.0} << "10,25|Borc|On USD YirmiBes  Cent";
}

// Stores movements in three currencies, has the letter written and compares the three filled
// placeholders as one text. The template separates them with bars, so an empty field stays
// visible.
void TestAccountReports::reconciliationLetter_statesEveryCurrencysBalance()
{
    QFETCH(QList<double>, tlUsdEuro);
    QFETCH(QString, expected);
    Fixture f;
    const QString folder = f.t.folder();
    writeDocx(ReconciliationLetter::templatePath(folder, false),
              {run(QStringLiteral("TXT_BAKIYE|TXT_DURUM|TXT_TUTARYAZISI"))});
    const QStringList currencies{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
    for (qsizetype i = 0; i < currencies.size(); ++i) {
        // Both sides get 5000 and the balance is added to one of them: -300.59 becomes debit 5000
        // and credit 5300.59. A currency with a balance of 0 therefore has movements too, 5000
        // against 5000, and must still be left out of the letter.
        const double b = tlUsdEuro[i];
        // Each currency's rows: a debit and a credit leaving its balance.
        f.addMovement(QStringLiteral("C1"), 5000.0 + std::max(b, 0.0), 5000.0 + std::max(-b, 0.0), QDate(2024, 3, 5),
                      QStringLiteral("Fatura"), kCompany, {{QStringLiteral("parabirimi"), currencies[i]}});
    }
    LetterRequest r;
    r.programFolder = folder;
    r.account = {kCompany, QStringLiteral("C1")};
    r.accountTitle = QStringLiteral("Cari");
    // The bottom panel shows the USD rows' figures.
    r.balance = BalanceFigures{QStringLiteral("USD"), 5000.0 + std::max(tlUsdEuro[1], 0.0),
                               5000.0 + std::max(-tlUsdEuro[1], 0.0), 1};
    // The currency shown is USD in each data row, also when USD has no balance, so the expected
    // texts prove that the letter does not simply follow the panel.
    r.currencyShown = QStringLiteral("USD");
    EkstreKomutlari komutlar(f.session, f.messages);
    QVERIFY(komutlar.mutabakatMektubu(r));
    DocxTemplate doc;
    doc.open(ReconciliationLetter::copyPath(folder, r.accountTitle));
    QCOMPARE(doc.plainText(), expected);
}

// The amount is printed without a sign and the side word carries the direction: 100 less 350.10 is
// "250,10" and "Alacak". A zero balance has its own word, "Sıfır". The fractional part is worded
// in the unit of the currency, Kr for TL and Cent for USD.
void TestAccountReports::reconciliationLetterForZeroOrCreditBalance_getsWordsOfItsOwnBalance_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");  // bakiye | durum | words
    QTest::newRow("zero") << 500.0 << 500.0 << "TL"
                          << "0,00|Sıfır|Sifir TL";
    QTest::newRow("credit") << 100.0 << 350.1 << "TL"
                            << "250,10|Alacak|IkiYüzElli TL On  Kr";
    QTest::newRow("debit in USD") << 10.25 << 0.0 << "USD"
                                  << "10,25|Borc|On USD YirmiBes  Cent";
    // Dots in place of a currency mean that none is selected; the amount is then worded in TL.
    QTest::newRow("no currency shown") << 7.0 << 0.0 << "......"
                                       << "7,00|Borc|Yedi TL";
}

// No movements are stored and the request names no account, so the figures given in the request
// are the only source for the letter. It is written with ReconciliationLetter directly, whose
// write returns the path of the copy.
void TestAccountReports::reconciliationLetterForZeroOrCreditBalance_getsWordsOfItsOwnBalance()
{
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    Fixture f;
    const QString folder = f.t.folder();
    writeDocx(ReconciliationLetter::templatePath(folder, false),
              {run(QStringLiteral("TXT_BAKIYE|TXT_DURUM|TXT_TUTARYAZISI"))});
    LetterRequest r;
    r.programFolder = folder;
    r.accountTitle = QStringLiteral("Cari");
    r.balance = BalanceFigures{currency, borc, alacak, 2};
    r.currencyShown = currency;
    ReconciliationLetter letter(f.db, f.tr);
    DocxTemplate doc;
    doc.open(letter.write(r));
    QCOMPARE(doc.plainText(), expected);
}

// Titles are free text and become file names here. Separators and the colon turn into underscores,
// dots and blanks at the ends go away, and no two dots stay together: "ACME A.Ş." loses its last
// dot before ".docx" is added. A title with nothing left over gets the name "mektup".
void TestAccountReports::reconciliationLetterCopyName_isSafeAndStaysInsideYedek_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "ACME A.Ş."
                           << "ACME A.Ş.docx";
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "_._etc_passwd.docx";
    QTest::newRow("separators") << "A/B\\C:D"
                                << "A_B_C_D.docx";
    QTest::newRow("only dots") << ".."
                               << "mektup.docx";
    QTest::newRow("dots and blanks") << " ..x.. "
                                     << "x.docx";
}

// First checks the path that copyPath computes, then writes a letter and checks that it lands on
// that same path. Looking at the folder alone would not be enough, since the name must also be the
// one the user is told.
void TestAccountReports::reconciliationLetterCopyName_isSafeAndStaysInsideYedek()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    Fixture f;
    const QString folder = f.t.folder();
    const QString path = ReconciliationLetter::copyPath(folder, title);
    QCOMPARE(QFileInfo(path).fileName(), fileName);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder).absoluteFilePath(QStringLiteral("YEDEK")));
    QVERIFY(!QFileInfo(path).fileName().contains(QLatin1String("..")));

    writeDocx(ReconciliationLetter::templatePath(folder, false), {run(QStringLiteral("TXT_FIRMA"))});
    LetterRequest r;
    r.programFolder = folder;
    r.accountTitle = title;
    ReconciliationLetter letter(f.db, f.tr);
    // The template has to be in place before this call. The listing at the end covers only the
    // files directly in the program folder, where the database file is the only one allowed;
    // template and letter lie in subfolders.
    QCOMPARE(letter.write(r), path);
    QVERIFY(QFileInfo::exists(path));
    // Nothing was written outside the letters' folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(f.t.path()).fileName()});
}

// No template is written, so the command must return false and tell the user the full path it
// looked for. The start of the message is compared literally as well, because the first comparison
// alone would follow any change of wording.
void TestAccountReports::reconciliationLetter_missingTemplateNamesItsPath()
{
    Fixture f;
    LetterRequest r;
    r.programFolder = f.t.folder();
    r.accountTitle = QStringLiteral("X");
    EkstreKomutlari komutlar(f.session, f.messages);
    QVERIFY(!komutlar.mutabakatMektubu(r));
    QCOMPARE(f.messages.last(),
             ReconciliationLetter::missingTemplateMessage(ReconciliationLetter::templatePath(r.programFolder, false)));
    QVERIFY(f.messages.last().startsWith(QStringLiteral("Orjinal Dosya Bulunamadı.Öncelikle Oluşturunuz.[ ")));
}

// Of the five invoices only the first two count: 6000 and 7000.50 make 13.000,50, and their tax of
// 1200 and 1400.10 makes 2.600,10. The last one is in the right month and above the threshold but
// has another state, which excludes it.
void TestAccountReports::baBsLetter_figuresOfTheMonthAboveTheThreshold()
{
    Fixture f;
    const QString folder = f.t.folder();
    writeDocx(ReconciliationLetter::templatePath(folder, true),
              {run(QStringLiteral("BS TXT_BSADET/TXT_BSTUTAR/TXT_BSKDV BA TXT_BAADET/TXT_BATUTAR/TXT_BAKDV"))});
    // The tax is a fifth of the goods amount, so the expected tax total follows from the goods
    // total and no row needs a figure of its own.
    const auto invoice = [&](const QString& kind, const QDate& day, double goods, const QString& state) {
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, carikod, cariunvan, faturaturu, "
                                   "faturadurumu, faturatarihi, malzemetutari, kdvtutari) values "
                                   "(gen_id(AUTOINCFATURA, 1), :s, 'C1', 'Cari', :t, :st, :d, :m, :k)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("t"), kind},
                     {QStringLiteral("st"), state},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("m"), goods},
                     {QStringLiteral("k"), goods * 0.2}});
    };
    const QString old = QStringLiteral("ESKİ FATURA");
    invoice(QStringLiteral("SATIŞ FATURASI"), QDate(2024, 3, 1), 6000, old);
    invoice(QStringLiteral("SATIŞ FATURASI"), QDate(2023, 3, 9), 7000.5, old);  // the year is not compared
    invoice(QStringLiteral("SATIŞ FATURASI"), QDate(2024, 3, 2), 4000, old);    // below the threshold
    invoice(QStringLiteral("SATIŞ FATURASI"), QDate(2024, 4, 2), 9000, old);    // another month
    invoice(QStringLiteral("SATIŞ FATURASI"), QDate(2024, 3, 3), 9000, QStringLiteral("YENİ FATURA"));
    EkstreKomutlari komutlar(f.session, f.messages);
    // The command asks for the month first and for the threshold second, and the function below
    // hands the answers out in that order. Each run needs exactly two, which is why the list is
    // filled again before the second run.
    QStringList answers{QStringLiteral("3"), QStringLiteral("5000")};
    komutlar.ask = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
        return answers.takeFirst();
    };
    LetterRequest r;
    r.programFolder = folder;
    r.account = {kCompany, QStringLiteral("C1")};
    r.accountTitle = QStringLiteral("Cari");
    QVERIFY(komutlar.mutabakatMektubuBaBs(r));
    DocxTemplate doc;
    doc.open(ReconciliationLetter::copyPath(folder, r.accountTitle));
    // There are no purchase invoices, and the BA fields then stay empty instead of showing zeros.
    QCOMPARE(doc.plainText(), QStringLiteral("BS 2/13.000,50/2.600,10 BA //"));

    // An empty answer to the threshold question is not taken as 0: the command returns false and
    // says that the threshold is missing.
    answers = {QStringLiteral("3"), QString()};
    QVERIFY(!komutlar.mutabakatMektubuBaBs(r));
    QCOMPARE(f.messages.last(), ReconciliationLetter::kThresholdMissing);
}

// ---- mail ------------------------------------------------------------------

void TestAccountReports::statementMail_debitTotalUnderToplamBorcAndCreditUnderToplamAlacak()
{
    const QString html =
        StatementMail::html(QStringLiteral("C1"), QStringLiteral("Cari"), QDate(2024, 5, 1), {},
                            BalanceFigures{QStringLiteral("TL"), 1234.5, 200.0, 2}, QStringLiteral("Muhasebe"));
    // The blanks that align the labels belong to the expected text. The figures are chosen so that
    // the two totals differ, 1.234,50 and 200,00, as exchanged totals would otherwise go
    // unnoticed.
    QVERIFY(html.contains(QStringLiteral("<h5> TOPLAM BORC      : 1.234,50</h5>")));
    QVERIFY(html.contains(QStringLiteral("<h5> TOPLAM ALACAK    : 200,00</h5>")));
    QVERIFY(html.contains(QStringLiteral("<h5> BAKİYE           : 1.034,50  Borc</h5>")));
    const QString credit = StatementMail::html(QStringLiteral("C1"), QStringLiteral("Cari"), QDate(2024, 5, 1), {},
                                               BalanceFigures{QStringLiteral("TL"), 0, 250.0, 1}, QString());
    QVERIFY(credit.contains(QStringLiteral("<h5> TOPLAM BORC      : 0,00</h5>")));
    // With debit 0 and credit 250 the balance is printed as a positive amount and the word Alacak
    // tells the side.
    QVERIFY(credit.contains(QStringLiteral("<h5> BAKİYE           : 250,00  Alacak</h5>")));
}

// Markup is placed in each kind of value that goes into the page: the account code, the title, a
// movement's description and the sender's name. The negative checks show that no tag survives, the
// positive ones that the text is still there in escaped form and was not just removed.
void TestAccountReports::statementMail_htmlEscapesAccountData()
{
    const QString html = StatementMail::html(
        QStringLiteral("<C1>"), QStringLiteral("A&B <script>alert(1)</script>"), QDate(2024, 5, 1),
        {StatementMailRow{QStringLiteral("01.05.2024"), QStringLiteral("Fatura"), QString(), QStringLiteral("1,00"),
                          QStringLiteral("0,00"), QStringLiteral("\"x\" <b>kalın</b>")}},
        BalanceFigures{}, QStringLiteral("<i>Biz</i>"));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(!html.contains(QStringLiteral("<b>kalın")));
    QVERIFY(!html.contains(QStringLiteral("<i>Biz")));
    QVERIFY(html.contains(QStringLiteral("A&amp;B &lt;script&gt;alert(1)&lt;/script&gt;")));
    QVERIFY(html.contains(QStringLiteral("&lt;C1&gt;")));
    QVERIFY(html.contains(QStringLiteral("&quot;x&quot; &lt;b&gt;kalın&lt;/b&gt;")));
}

// Sends a real message to a listener inside the test and takes it apart again: subject, HTML part,
// totals and the log line. The recipient comes from the e_mail column of the card, and the
// ampersand in the title has to arrive escaped.
void TestAccountReports::statementMail_sentToListenerWithHtmlRows()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"), QStringLiteral("BİR & İKİ"), kCompany,
              {{QStringLiteral("e_mail"), QStringLiteral("cari@example.com")}});
    f.addMovement(QStringLiteral("C1"), 1234.5, 0, QDate(2024, 1, 5), QStringLiteral("Fatura"));
    f.addMovement(QStringLiteral("C1"), 0, 200, QDate(2024, 1, 9), QStringLiteral("Nakit"));
    // Sending leaves its line in log.txt in the program folder. The file is created empty first,
    // so that what is read at the end comes from this message alone.
    QFile log(QDir(f.t.folder()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();

    SmtpListener server;
    EkstreKomutlari komutlar(f.session, f.messages);
    // Mailing depends on NETUYGULAMA, whereas printing a statement depends on RAPOR.
    komutlar.rights = granted({shell::Right::NETUYGULAMA});
    const StatementMailSettings settings{QStringLiteral("Norvik Muhasebe"), server.host(),
                                         QStringLiteral("muhasebe@example.com"), QStringLiteral("parola-77")};
    const AccountRef account{kCompany, QStringLiteral("C1")};
    QVERIFY(komutlar.mailGonder(settings, account, StatementList::ofAccount(account),
                                AccountBalance(f.db, f.tr).sum(account, QStringLiteral("TL"))));
    // The listener is finished before its messages and login are read, so the checks see the
    // complete conversation.
    server.finish();
    QCOMPARE(f.messages.shown, QStringList{StatementMail::kSent});
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(server.authUser, settings.address);
    const QByteArray msg = server.messages.first();
    QVERIFY(msg.contains("Subject: =?UTF-8?B?"));
    // A header with letters outside ASCII is sent as base64 encoded words, and a long one is split
    // into several. The expression captures the payload of each; the decoded pieces are joined,
    // with the folding between them ignored.
    QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QString subject;
    const qsizetype at = msg.indexOf("Subject: ");
    // The search is confined to the text between the subject and the Message-ID, so encoded words
    // in other headers do not get mixed in. It relies on Message-ID following the subject.
    for (auto it = word.globalMatch(QString::fromLatin1(msg.mid(at, msg.indexOf("Message-ID", at) - at)));
         it.hasNext();)
        subject += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
    QCOMPARE(subject, StatementMail::kSubject);
    const qsizetype html = msg.indexOf("Content-Type: text/html; charset=UTF-8");
    QVERIFY(html > 0);
    // The body of the part begins after the first blank line that follows its header, four bytes
    // past the start of the double CR LF. The slice runs to the end of the message, so what comes
    // after the part is included; the checks only look for contained texts.
    const QString body = QString::fromUtf8(qpDecode(msg.mid(msg.indexOf("\r\n\r\n", html) + 4)));
    QVERIFY(body.contains(QStringLiteral("<h5> Cari Ünvan      : BİR &amp; İKİ</h5>")));
    // The order is issue date, kind, due date, debit, credit, description. Both dates are the same
    // because addMovement sets them so. The text stops after "Satır", since the number that
    // follows is the generated key.
    QVERIFY(
        body.contains(QStringLiteral("<h5>[ 05.01.2024 ] ------ [ Fatura ] ------- [ 05.01.2024 ] ------- "
                                     "[ 1.234,50 ] -------- [ 0,00 ] -------- [ Satır")));
    QVERIFY(body.contains(QStringLiteral("[ Nakit ]")));
    QVERIFY(body.contains(QStringLiteral("TOPLAM BORC      : 1.234,50")));
    QVERIFY(body.contains(QStringLiteral("TOPLAM ALACAK    : 200,00")));
    // The audit line names the recipient and never the password.
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray line = log.readAll();
    QVERIFY(line.startsWith("EMAIL G"));
    QVERIFY(line.contains("cari@example.com"));
    QVERIFY(!line.contains("parola-77"));
}

// Goes through the refusals in their order. The first call lacks both the password and the
// account's address and must report the settings; the second has complete settings and must report
// the address. The sender passed in only notes that it was called, so nothing may reach it.
void TestAccountReports::statementMail_refusedWithoutSettingsOrAddress()
{
    Fixture f;
    f.addCard(QStringLiteral("C1"), QStringLiteral("Adressiz"));
    StatementMail mail(f.db, f.tr, f.session.ctx);
    bool sent = false;
    const StatementMail::Sender sender = [&](const SmtpAccount&, const MailMessage&) { sent = true; };
    const AccountRef account{kCompany, QStringLiteral("C1")};
    QCOMPARE(mail.send({QStringLiteral("Biz"), QStringLiteral("smtp.example.com"), QStringLiteral("a@example.com"), {}},
                       account, StatementList::ofAccount(account), {}, sender),
             StatementMail::kSettingsMissing);
    QCOMPARE(mail.send({QStringLiteral("Biz"), QStringLiteral("smtp.example.com"), QStringLiteral("a@example.com"),
                        QStringLiteral("p")},
                       account, StatementList::ofAccount(account), {}, sender),
             StatementMail::kAddressMissing);
    QVERIFY(!sent);
    // Without the right nothing is even looked at.
    EkstreKomutlari komutlar(f.session, f.messages);
    // Neither rights nor settings are given, and the answer is the missing right, so that check
    // comes before the others.
    QVERIFY(!komutlar.mailGonder({}, account, StatementList::ofAccount(account), {}, sender));
    QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
}

// ---- movement reports ------------------------------------------------------

void TestAccountReports::movementReports_kindTicksKeepEveryOtherCriterion()
{
    Fixture f;
    const QDate d(2024, 6, 1);
    // The rows differ from the wanted ones in one point each: the third in kind, the fourth in
    // account, the fifth in company. A kind condition joined without brackets would let one of the
    // last two through.
    const qint64 cheque = f.addMovement(QStringLiteral("A"), 10, 0, d, QStringLiteral("Çek"));
    const qint64 note = f.addMovement(QStringLiteral("A"), 20, 0, d, QStringLiteral("Senet"));
    f.addMovement(QStringLiteral("A"), 30, 0, d, QStringLiteral("Nakit"));
    f.addMovement(QStringLiteral("B"), 40, 0, d, QStringLiteral("Çek"));
    f.addMovement(QStringLiteral("A"), 50, 0, d, QStringLiteral("Senet"), kOther);
    MovementReports rules(f.db, f.tr, f.session.ctx);
    shell::CriteriaValues c;
    c.texts[QStringLiteral("edt_carikod1")] = c.texts[QStringLiteral("edt_carikod2")] = QStringLiteral("A");
    // Ticked kinds widen each other: a movement may be a cheque or a note, while account and
    // company still have to match. That leaves 10 and 20, the total of 30 checked below.
    c.ticks[QStringLiteral("kinds/Çek")] = c.ticks[QStringLiteral("kinds/Senet")] = true;
    c.texts[QStringLiteral("cmb_index1")] = QStringLiteral("Kayitno");
    // listele returns the statement with its parameters and also sets the criteria that figures()
    // works with, so the totals must be asked for after it.
    const StatementList l = rules.listele(c);
    Dataset ds(f.db, f.tr);
    ds.setSql(l.sql);
    ds.setParams(l.params);
    ds.open();
    QCOMPARE(column(ds, QStringLiteral("KAYITNO")), (QStringList{QString::number(cheque), QString::number(note)}));
    const BalanceFigures t = rules.figures();
    // Amounts are compared in kuruş, as whole units, so the binary representation of a sum cannot
    // decide the result.
    QCOMPARE(toKurus(t.borc), toKurus(30));
    QCOMPARE(t.rowCount, 2);
}

// Lists three times with one rules object to show that nothing carries over. With a start of 1
// February only the debit of 100 lies before it; with 1 March it is 100 less 30, so 70.
void TestAccountReports::balanceReport_recomputesBroughtForwardAtEveryListing()
{
    Fixture f;
    f.addMovement(QStringLiteral("A"), 100, 0, QDate(2024, 1, 10));
    f.addMovement(QStringLiteral("A"), 0, 30, QDate(2024, 2, 10));
    f.addMovement(QStringLiteral("A"), 5, 0, QDate(2024, 3, 10));
    MovementReports rules(f.db, f.tr, f.session.ctx);
    shell::CriteriaValues c;
    c.ticks[QStringLiteral("CheckBox2")] = true;
    c.texts[QStringLiteral("edt_islemtarihi1")] = QStringLiteral("01.02.2024");
    rules.listele(c);
    QCOMPARE(toKurus(rules.broughtForward().bakiye()), toKurus(100));
    // A later listing without the option and with another start date brings
    // its own figures, never those of the listing before.
    c.ticks[QStringLiteral("CheckBox2")] = false;
    c.texts[QStringLiteral("edt_islemtarihi1")] = QStringLiteral("01.03.2024");
    rules.listele(c);
    QCOMPARE(toKurus(rules.broughtForward().borc), toKurus(100));
    QCOMPARE(toKurus(rules.broughtForward().alacak), toKurus(30));
    QCOMPARE(rules.broughtForwardTexts().bakiye, QStringLiteral("70,00"));
    // The running totals continue from the brought forward figures: 70 before 1 March plus the 5
    // of the listed movement is 75.
    const BalanceFigures running = rules.runningTotals();
    QCOMPARE(toKurus(running.bakiye()), toKurus(75));
    // Without a start date the figures cover every row that meets the other criteria.
    c.texts.remove(QStringLiteral("edt_islemtarihi1"));
    rules.listele(c);
    QCOMPARE(toKurus(rules.broughtForward().bakiye()), toKurus(75));
}

// The two reports keep different groups. The currency report drops only groups whose balance is
// zero, so USD with -40 stays; the debit-credit list keeps balances above zero, so only account A
// with 100 remains.
void TestAccountReports::movementReports_groupedHavingByReport_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("by currency keeps a credit currency") << static_cast<int>(GroupedReport::ParaBirimineGore)
                                                         << QStringList{QStringLiteral("TL"), QStringLiteral("USD")};
    QTest::newRow("debit-credit list keeps positive titles only")
        << static_cast<int>(GroupedReport::BorcAlacakListesi) << QStringList{QStringLiteral("Ünvan A")};
}

void TestAccountReports::movementReports_groupedHavingByReport()
{
    QFETCH(int, report);
    QFETCH(QStringList, groups);
    Fixture f;
    const QDate d(2024, 6, 1);
    f.addMovement(QStringLiteral("A"), 100, 0, d, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("parabirimi"), QStringLiteral("TL")}});
    f.addMovement(QStringLiteral("B"), 0, 40, d, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("parabirimi"), QStringLiteral("USD")}});
    // A zero group: 0.1 + 0.2 − 0.3 leaves a residue in doubles, still zero in kuruş.
    f.addMovement(QStringLiteral("C"), 0.1, 0, d, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("parabirimi"), QStringLiteral("EURO")}});
    // In doubles 0.1 + 0.2 - 0.3 is about 0.00000000000000006 and not 0. A condition on the raw
    // sum would keep the EURO group, and title C in the other report.
    f.addMovement(QStringLiteral("C"), 0.2, 0.3, d, QStringLiteral("Fatura"), kCompany,
                  {{QStringLiteral("parabirimi"), QStringLiteral("EURO")}});
    MovementReports rules(f.db, f.tr, f.session.ctx);
    // grouped() receives no criteria of its own, so a listing, here without any criterion, is made
    // first. Both reports deliver their group name in the column ACIKLAMA.
    rules.listele({});
    const StatementList l = rules.grouped(static_cast<GroupedReport>(report), true);
    Dataset ds(f.db, f.tr);
    ds.setSql(l.sql);
    ds.setParams(l.params);
    ds.open();
    QCOMPARE(column(ds, QStringLiteral("ACIKLAMA")), groups);
}

// The user may open and report on "cari hareket" but has no DEGISTIRME. Both maintenance calls
// must return a refused result and leave amount and currency as they were.
void TestAccountReports::roundingFixAndCurrencyChange_needChangeRightOfCariHareket()
{
    Fixture f;
    const qint64 key = f.addMovement(QStringLiteral("A"), 10.005, 0, QDate(2024, 1, 1));
    MovementReports rules(f.db, f.tr, f.session.ctx);
    f.grant(QStringLiteral("cari hareket"), {QStringLiteral("FORMGIRISI"), QStringLiteral("RAPOR")});
    QVERIFY(rules.fixRounding().refused);
    QVERIFY(rules.changeCurrency({key}, QStringLiteral("USD")).refused);
    QCOMPARE(f.scalar(QStringLiteral("select borc from cari_hareket")).toDouble(), 10.005);
    QCOMPARE(f.scalar(QStringLiteral("select parabirimi from cari_hareket")).toString(), QStringLiteral("TL"));

    // Through the window: the question, then the refusal.
    Tfrm_carihareketrapor window(f.session, f.messages);
    // The window asks its question before the rights are checked, so two messages are recorded:
    // the question and then the refusal.
    window.KusuratlariDuzelt1Click();
    QCOMPARE(f.messages.shown, (QStringList{MovementReports::kRoundingQuestion, shell::refusal::kNotAuthorised}));
    QCOMPARE(f.scalar(QStringLiteral("select borc from cari_hareket")).toDouble(), 10.005);
}

// Three rows of company "01" are rounded, the row of company "02" keeps its 1.111, and the
// balances stored on the cards must agree with the rounded rows afterwards.
void TestAccountReports::roundingFix_roundsEveryRowOfTheCompanyAndKeepsCachedBalances()
{
    Fixture f;
    f.grant(QStringLiteral("cari hareket"), {QStringLiteral("DEGISTIRME")});
    f.addCard(QStringLiteral("A"), QStringLiteral("A"));
    f.addCard(QStringLiteral("B"), QStringLiteral("B"));
    f.addMovement(QStringLiteral("A"), 10.005, 0, QDate(2024, 1, 1));
    // As a double, 2.675 is slightly less than the decimal number, and rounding the raw value
    // would give 2.67. The expected 2.68 requires rounding by the decimal digits.
    f.addMovement(QStringLiteral("A"), 0, 2.675, QDate(2024, 1, 2));
    const qint64 b = f.addMovement(QStringLiteral("B"), 3.004, 0, QDate(2024, 1, 3));
    f.addMovement(QStringLiteral("A"), 1.111, 0, QDate(2024, 1, 4), QStringLiteral("Fatura"), kOther);
    MovementReports rules(f.db, f.tr, f.session.ctx);
    const MaintenanceResult r = rules.fixRounding();
    QVERIFY(!r.refused);
    QCOMPARE(r.rowsChanged, 3);
    Query q(f.db, f.tr);
    q.prepare(QStringLiteral("select sirketkodu, carikod, borc, alacak from cari_hareket order by kayitno"));
    q.execute();
    QStringList rows;
    // Twelve significant digits in the general format hide the noise of the binary value and drop
    // trailing zeros, so 3.00 reads "3" while a row left unrounded still shows its third decimal.
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.value(0).toString(), q.value(1).toString(), QString::number(q.value(2).toDouble(), 'g', 12),
                         QString::number(q.value(3).toDouble(), 'g', 12));
    q.close();
    QCOMPARE(rows, (QStringList{QStringLiteral("01 A 10.01 0"), QStringLiteral("01 A 0 2.68"),
                                QStringLiteral("01 B 3 0"), QStringLiteral("02 A 1.111 0")}));
    // Cached balance == sum of the rows, for every card touched.
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
        // The stored balance is read from the card and compared with a fresh sum over the
        // movements: 10.01 less 2.68, so 7.33, for A and 3 for B.
        const double cached =
            f.scalar(QStringLiteral("select bakiye from firmalar where carikod = :c"), {{QStringLiteral("c"), code}})
                .toDouble();
        const double sum = AccountBalance(f.db, f.tr).sum({kCompany, code}, QStringLiteral("TL")).bakiye();
        QCOMPARE(toKurus(cached), toKurus(sum));
    }
    // The currency change moves the row and refreshes the card in its currency.
    QCOMPARE(rules.changeCurrency({b}, QStringLiteral("USD")).rowsChanged, 1);
    QCOMPARE(
        f.scalar(QStringLiteral("select parabirimi from cari_hareket where kayitno = :k"), {{QStringLiteral("k"), b}})
            .toString(),
        QStringLiteral("USD"));
    // The movement was the only one of B, so after its move to USD nothing is left in the TL
    // balance of the card.
    QCOMPARE(toKurus(f.scalar(QStringLiteral("select bakiye from firmalar where carikod = 'B'")).toDouble()), 0);
    // The default entry of the currency choice is not a currency, and using it as the target
    // raises an error instead of writing it into the rows.
    QVERIFY_THROWS_EXCEPTION(CriteriaError, rules.changeCurrency({b}, MovementReports::kCurrencyDefault));
}

// Works through the window's own edits and handlers. The movements of 50 debit and 300 credit give
// -250, shown as "250,00" with the word Alacak beside it; the 999 of the other company must affect
// neither the count nor the totals.
void TestAccountReports::movementReportWindow_listsWithTotalsAndSideWord()
{
    Fixture f;
    f.addMovement(QStringLiteral("A"), 50, 0, QDate(2024, 1, 5));
    f.addMovement(QStringLiteral("A"), 0, 300, QDate(2024, 1, 6), QStringLiteral("Nakit"));
    f.addMovement(QStringLiteral("A"), 999, 0, QDate(2024, 1, 6), QStringLiteral("Nakit"), kOther);
    Tfrm_carihareketrapor window(f.session, f.messages);
    window.edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.01.2024"));
    window.edits.value(QStringLiteral("edt_islemtarihi2"))->setText(QStringLiteral("31.01.2024"));
    QVERIFY(window.Listele1Click());
    QCOMPARE(window.qry_cari_hareket().rowCount(), 2);
    QCOMPARE(window.lbl_kayit_sayisi->text(), QStringLiteral("2"));
    QCOMPARE(window.edt_tborc->text(), QStringLiteral("50,00"));
    QCOMPARE(window.edt_talacak->text(), QStringLiteral("300,00"));
    QCOMPARE(window.edt_bakiye->text(), QStringLiteral("250,00"));
    QCOMPARE(window.lbl_durum->text(), QStringLiteral("Alacak"));

    // The text has the form of a date, but 31 February does not exist. The listing must stop with
    // a message and not move on to the next valid day.
    window.edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("31.02.2024"));
    QVERIFY(!window.Listele1Click());
    QCOMPARE(f.messages.last(), QStringLiteral("Geçerli bir tarih giriniz"));

    // "Bakiyeli Borc Alacak Raporu" needs a start date.
    window.edits.value(QStringLiteral("edt_islemtarihi1"))->clear();
    // A plain listing works without a start date. The report with balances does not, as it needs a
    // day before which to sum the amount brought forward.
    QVERIFY(window.Listele1Click());
    QVERIFY(!window.BakiyeliBorcAlacakRaporu1Click());
    QCOMPARE(f.messages.last(), MovementReports::kStartDateRequired);
}

// ---- account reports ---------------------------------------------------------

void TestAccountReports::accountReportsNoInvoiceInRange_groupedSoTheCompanyFilterHolds()
{
    Fixture f;
    const auto lastInvoice = [](const QDate& d) {
        return QVariantHash{{QStringLiteral("sonfaturatarihi"), QDateTime(d, QTime(0, 0))}};
    };
    // The four cards of this company cover the cases: a last invoice inside the range, before it,
    // after it, and none at all. Only the first is to be left out; a card without a date needs its
    // own condition, because a comparison with null is never true in SQL.
    f.addCard(QStringLiteral("IN"), QStringLiteral("İçeride"), kCompany, lastInvoice(QDate(2024, 3, 15)));
    f.addCard(QStringLiteral("BEFORE"), QStringLiteral("Önce"), kCompany, lastInvoice(QDate(2024, 1, 15)));
    f.addCard(QStringLiteral("AFTER"), QStringLiteral("Sonra"), kCompany, lastInvoice(QDate(2024, 6, 15)));
    f.addCard(QStringLiteral("NEVER"), QStringLiteral("Hiç"), kCompany);
    f.addCard(QStringLiteral("OTHER"), QStringLiteral("Başka"), kOther);
    f.addCard(QStringLiteral("OTHER2"), QStringLiteral("Başka 2"), kOther, lastInvoice(QDate(2024, 1, 1)));
    AccountReports rules(f.db, f.tr, f.session.ctx);
    shell::CriteriaValues c;
    // This tick turns the date range around, so that cards without an invoice in it are listed.
    // The condition consists of alternatives, and without brackets around them the two cards of
    // the other company would appear.
    c.ticks[QStringLiteral("CheckBox6")] = true;
    c.texts[QStringLiteral("edt_SONFATURATARIHI1")] = QStringLiteral("01.03.2024");
    c.texts[QStringLiteral("edt_SONFATURATARIHI2")] = QStringLiteral("31.03.2024");
    c.texts[QStringLiteral("cmb_index1")] = QStringLiteral("CARIKOD");
    const StatementList l = rules.listele(c);
    Dataset ds(f.db, f.tr);
    ds.setSql(l.sql);
    ds.setParams(l.params);
    ds.open();
    QCOMPARE(column(ds, QStringLiteral("CARIKOD")),
             (QStringList{QStringLiteral("AFTER"), QStringLiteral("BEFORE"), QStringLiteral("NEVER")}));
    // The other criteria hold inside the group too.
    c.texts[QStringLiteral("edt_carikod1")] = c.texts[QStringLiteral("edt_carikod2")] = QStringLiteral("NEVER");
    const StatementList one = rules.listele(c);
    ds.close();
    ds.setSql(one.sql);
    // The old parameters are removed before the new statement gets its own, so no value of the
    // first listing can remain bound.
    ds.clearParams();
    ds.setParams(one.params);
    ds.open();
    QCOMPARE(column(ds, QStringLiteral("CARIKOD")), QStringList{QStringLiteral("NEVER")});
}

// Uses four small cards to check sorting, totals, a text criterion, the treatment of empty values
// and number input. K4 has by far the largest debit but belongs to the other company, so it would
// stand out in every result.
void TestAccountReports::accountReports_criteriaBlanksOrderAndTotals()
{
    Fixture f;
    // The balance is written along with debit and credit, as these reports read the figures of the
    // card and no movements are stored here. K2 gets an empty mail address and the others none at
    // all, a difference the tick test below depends on.
    const auto card = [&](const QString& code, const QString& il, double borc, double alacak,
                          const QString& company = kCompany) {
        f.addCard(code, code, company,
                  {{QStringLiteral("il"), il},
                   {QStringLiteral("borc"), borc},
                   {QStringLiteral("alacak"), alacak},
                   {QStringLiteral("bakiye"), borc - alacak},
                   {QStringLiteral("e_mail"), code == QLatin1String("K2") ? QVariant(QString()) : QVariant()}});
    };
    card(QStringLiteral("K1"), QStringLiteral("ANKARA"), 100, 400);
    card(QStringLiteral("K2"), QString(), 50, 0);
    card(QStringLiteral("K3"), QStringLiteral("ANKARA"), 10, 0);
    card(QStringLiteral("K4"), QStringLiteral("ANKARA"), 9999, 0, kOther);
    AccountReports rules(f.db, f.tr, f.session.ctx);
    const auto codes = [&](const shell::CriteriaValues& c) {
        const StatementList l = rules.listele(c);
        Dataset ds(f.db, f.tr);
        ds.setSql(l.sql);
        ds.setParams(l.params);
        ds.open();
        return column(ds, QStringLiteral("CARIKOD"));
    };
    shell::CriteriaValues c;
    c.texts[QStringLiteral("cmb_index1")] = QStringLiteral("BORC");
    QCOMPARE(codes(c), (QStringList{QStringLiteral("K3"), QStringLiteral("K2"), QStringLiteral("K1")}));
    // The totals belong to the latest listing: debit 100 + 50 + 10 is 160, credit is 400, and the
    // difference of 240 is shown without a sign beside the word Alacak.
    const AccountReportTotals t = rules.alttoplamlar();
    QCOMPARE(t.borcText, QStringLiteral("160,00"));
    QCOMPARE(t.alacakText, QStringLiteral("400,00"));
    QCOMPARE(t.bakiyeText, QStringLiteral("240,00"));
    QCOMPARE(t.sideWord, QStringLiteral("Alacak"));
    c.texts[QStringLiteral("edt_il")] = QStringLiteral("ANKARA");
    QCOMPARE(codes(c), (QStringList{QStringLiteral("K3"), QStringLiteral("K1")}));
    // A criterion of blanks compares with the empty text; an empty address counts as present.
    c = {};
    // K2 has an empty text as its address and the other cards have null. Only null counts as
    // missing, so K2 is the single hit.
    c.ticks[QStringLiteral("CheckBox3")] = true;
    QCOMPARE(codes(c), QStringList{QStringLiteral("K2")});
    c = {};
    c.texts[QStringLiteral("edt_borc1")] = QStringLiteral("abc");
    QVERIFY_THROWS_EXCEPTION(CriteriaError, rules.listele(c));
    // The input is read in Turkish notation as one thousand. No card of the company reaches that
    // debit, so the list is empty; reading it as 1 would return all three.
    c.texts[QStringLiteral("edt_borc1")] = QStringLiteral("1.000,00");
    QVERIFY(codes(c).isEmpty());
}

// Checks which cards the window lists, who may open an account's ledger from it, and how the grids
// are headed. The function set as openLedger records the codes, so no second window opens.
void TestAccountReports::accountReportsWindow_listsOnlyTheCompanyAndGatesTheLedger()
{
    Fixture f;
    // The user has OZELYETKI1 but not OZELYETKI2, which is needed for the ledger of staff cards.
    f.grant(QStringLiteral("cari rapor"), {QStringLiteral("FORMGIRISI"), QStringLiteral("OZELYETKI1")});
    f.addCard(QStringLiteral("P1"), QStringLiteral("Personel"), kCompany,
              {{QStringLiteral("kayitturu"), QStringLiteral("PERSONEL")}});
    f.addCard(QStringLiteral("M1"), QStringLiteral("Müşteri"), kCompany,
              {{QStringLiteral("kayitturu"), QStringLiteral("CARI KART")}});
    f.addCard(QStringLiteral("X1"), QStringLiteral("Başka"), kOther);
    f.addMovement(QStringLiteral("M1"), 10, 0, QDate(2024, 1, 1));
    Tfrm_rehberrapor window(f.session, f.messages);
    QStringList opened;
    window.openLedger = [&](const QString& code, const QString&) { opened << code; };
    window.FormShow();
    QCOMPARE(window.edits.value(QStringLiteral("EDT_GUN1"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd")));
    window.cmb_index1->setCurrentText(QStringLiteral("CARIKOD"));
    QVERIFY(window.listele());
    QCOMPARE(column(window.listDataset(), QStringLiteral("CARIKOD")),
             (QStringList{QStringLiteral("M1"), QStringLiteral("P1")}));
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("Kayıt : 2 Adet"));

    // The list is sorted by code, so row 1 is P1, the staff card, and row 0 is M1. The double
    // click on P1 does nothing and shows no message either, which the empty message list further
    // down confirms.
    window.listDataset().setCurrentRow(1);  // staff: OZELYETKI2 is missing
    window.gridDblClick();
    QVERIFY(opened.isEmpty());
    window.listDataset().setCurrentRow(0);
    window.gridDblClick();
    QCOMPARE(opened, QStringList{QStringLiteral("M1")});
    QVERIFY(f.messages.shown.isEmpty());

    // The tick brings in the movements of the current row, which is M1 since the step before, and
    // M1 has one movement.
    window.CheckBox10->setChecked(true);
    QCOMPARE(window.movementDataset().rowCount(), 1);
    // Both grids head their columns in words, in the list's order.
    const auto headings = [](const DataGrid& grid) {
        QStringList out;
        const QHeaderView* header = grid.view()->horizontalHeader();
        // The loop goes by visible position and translates it into the model's column, since
        // columns can be moved and hidden. Only the first three shown headings are collected.
        for (int v = 0; v < header->count() && out.size() < 3; ++v) {
            const int logical = header->logicalIndex(v);
            if (!header->isSectionHidden(logical))
                out << grid.view()->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return out;
    };
    const QList<DataGrid*> grids = window.findChildren<DataGrid*>();
    // The window contains more than one grid and the movement grid is not reachable by name here,
    // so it is recognised by the dataset it shows.
    const auto movementGrid = std::find_if(
        grids.cbegin(), grids.cend(), [&](const DataGrid* g) { return g->dataset() == &window.movementDataset(); });
    QVERIFY(movementGrid != grids.cend());
    QCOMPARE(headings(**movementGrid),
             (QStringList{QStringLiteral("ISLEM TARIHI"), QStringLiteral("ISLEM"), QStringLiteral("E.NO")}));
    QVERIFY(window.listDataset().fieldIndex(QStringLiteral("TEL_ALAN_KODU")) >= 0);
    QCOMPARE(window.grid().view()->model()->headerData(window.listDataset().fieldIndex(QStringLiteral("TEL_ALAN_KODU")),
                                                       Qt::Horizontal),
             QVariant(QStringLiteral("TEL KODU")));
}

// Shows both report windows at a fixed size and measures the criteria panel, so a caption that has
// grown or a control that has been moved fails the test instead of being noticed on a screen.
void TestAccountReports::reportWindows_criteriaLabelsWholeAndApart()
{
    Fixture f;
    Tfrm_rehberrapor accounts(f.session, f.messages);
    Tfrm_carihareketrapor movements(f.session, f.messages);
    // The two windows have different classes, and the list needs one common type, hence the casts
    // to QDialog.
    for (QDialog* window : {static_cast<QDialog*>(&accounts), static_cast<QDialog*>(&movements)}) {
        window->resize(1200, 750);
        window->show();
        // Positions and sizes are final only after the window has been shown, so the geometry is
        // not read before that.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* panel = window->findChild<QWidget*>(QStringLiteral("pnl_kriterler"));
        QVERIFY(panel);
        QList<QWidget*> controls;
        // Only direct children are compared. The inner parts of a control, such as the line edit
        // within a combo box, lie on top of it by nature and would be reported as overlaps.
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) controls << w;
        // Guards against an empty success: with no visible controls the loops below would check
        // nothing and pass.
        QVERIFY(controls.size() > 10);
        for (QWidget* w : controls) {
            // Every caption is shown whole.
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            for (QWidget* other : controls)
                QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + QLatin1Char('/') + other->objectName()));
        }
        // The list shows where the user looks for it.
        QVERIFY(static_cast<shell::ReportWindow*>(window)->grid().isVisible());
        window->hide();
    }
}

}  // namespace tst_accountreports

// The test class is declared in this source file, so the moc output has to be included at its end;
// it holds the slot table through which Qt Test finds the tests by name.
NORELSA_TEST_MAIN(tst_accountreports, TestAccountReports)

#include "tst_accountreports.moc"
