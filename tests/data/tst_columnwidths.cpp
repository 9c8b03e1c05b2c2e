// Every column list a writer stores rows by, against the database's own field
// lengths: a text width typed once in a column list and wrong would cut
// texts the column could hold, or send texts the column refuses.

// The records kept by column name.
#include "announcements.h"
#include "calllist.h"
#include "calllog.h"
#include "contacts.h"
#include "contractbook.h"
#include "contractpricing.h"
#include "currencytotalstable.h"
#include "documentlog.h"
#include "dyeworks.h"
#include "fixedassets.h"
#include "generalreminders.h"
#include "missingworks.h"
#include "packagingorders.h"
#include "printingorders.h"
#include "productionorders.h"
#include "recipebook.h"
#include "seizures.h"
#include "subcontracting.h"
#include "taskrecords.h"

#include "accountcard.h"
#include "bankbook.h"
#include "cashbook.h"
#include "customerconditions.h"
#include "database.h"
#include "deliverynoterepository.h"
#include "hotelbook.h"
#include "invoicedeliverynote.h"
#include "invoicerepository.h"
#include "ledgerposting.h"
#include "moneycards.h"
#include "orderrepository.h"
#include "paperstore.h"
#include "paymentplans.h"
#include "personnelrecords.h"
#include "query.h"
#include "realestatebook.h"
#include "rowcolumns.h"
#include "salesterms.h"
#include "serialnumbers.h"
#include "sitebook.h"
#include "sitemovementposting.h"
#include "stockcard.h"
#include "testdatabase.h"
#include "ticketbook.h"
#include "transaction.h"
#include "translationjobs.h"
#include "translatorcards.h"
#include "voucherwriter.h"
#include "workorders.h"

// The transport records.
#include "airjobbook.h"
#include "airjobexpenses.h"
#include "cargobook.h"
#include "carnetbook.h"
#include "carrentals.h"
#include "cmrnotes.h"
#include "customsbook.h"
#include "expenserecords.h"
#include "freightprices.h"
#include "jobbook.h"
#include "packinglines.h"
#include "testregistry.h"
#include "vehiclebook.h"
#include "workorderbook.h"

#include <QtTest>

namespace tst_columnwidths {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// Turns the writers' column lists into one common form, a table name with its text widths, and
// holds each against the system tables of a test database. everyColumnList gathers the lists, the
// data function makes a test row of each, and the test slot passes that row's list to differences,
// which answers with one line per disagreement, so an empty answer means the list agrees. A second
// test spoils a good list on purpose to prove that differences can fail. A third asks the system
// tables about column defaults, without using the lists.
columns::ColumnList fromTableRecords(const columns::TableRecords& records)
{
    // The database keeps unquoted names in upper case and differences looks the table up by exact
    // match, so the name is raised here. Lists taken straight from a columnWidths() call skip this
    // step and must already carry the name in upper case.
    columns::ColumnList list{records.table().toUpper(), {}};
    // Only text columns have a width to compare. A number or date column copied here would come
    // back from differences as "not a text column".
    for (const columns::TableColumn& c : records.columns())
        if (c.type == columns::ColumnType::Text) list.widths.append({c.name, c.width});
    return list;
}

/// Every column list of the writers, by name.
QList<std::pair<QString, columns::ColumnList>> everyColumnList()
{
    // The first half of each pair becomes the name of a test row, so a distinct name is what tells
    // a reader which writer's list failed.
    QList<std::pair<QString, columns::ColumnList>> out;
    out.append({QStringLiteral("account card"), fromTableRecords(accounts::accountCards())});
    out.append({QStringLiteral("account ledger posting"), accounts::LedgerPosting::columnWidths()});
    out.append({QStringLiteral("cash book"), cashbank::CashBook::columnWidths()});
    out.append({QStringLiteral("bank book"), cashbank::BankBook::columnWidths()});
    // The store gives its widths per paper type, so each type is asked for and listed on its own.
    out.append({QStringLiteral("cheques"), portfolio::PaperStore::columnWidths(portfolio::PaperType::Cheque)});
    out.append({QStringLiteral("promissory notes"), portfolio::PaperStore::columnWidths(portfolio::PaperType::Note)});
    out.append({QStringLiteral("payment plans"), cashbank::PaymentPlans::columnWidths()});
    // The lists come by position, cheques first and notes second. Each carries its own table name,
    // so a changed order would still compare correctly but put the failure under the wrong label.
    const QList<columns::ColumnList> planPapers = cashbank::PaymentPlans::paperColumnWidths();
    out.append({QStringLiteral("payment plans' cheques"), planPapers.at(0)});
    out.append({QStringLiteral("payment plans' notes"), planPapers.at(1)});
    out.append({QStringLiteral("cash boxes"),
                fromTableRecords(cashbank::MoneyCards::records(cashbank::MoneyCards::Kind::Box))});
    out.append({QStringLiteral("bank accounts"),
                fromTableRecords(cashbank::MoneyCards::records(cashbank::MoneyCards::Kind::Bank))});
    // Header first, lines second, as with the delivery notes and orders below. Only these two
    // positions are read, so a further list added to the result needs its own line here to be
    // checked.
    const QList<columns::ColumnList> invoice = invoicing::InvoiceRepository::columnWidths();
    out.append({QStringLiteral("invoice header"), invoice.at(0)});
    out.append({QStringLiteral("invoice lines"), invoice.at(1)});
    out.append({QStringLiteral("per-currency totals"), invoicing::CurrencyTotalsTable::columnWidths()});
    const QList<columns::ColumnList> note = invoicing::InvoiceDeliveryNote::columnWidths();
    out.append({QStringLiteral("delivery note header"), note.at(0)});
    out.append({QStringLiteral("delivery note lines"), note.at(1)});
    const QList<columns::ColumnList> noteWindow = orders::DeliveryNoteRepository::columnWidths();
    out.append({QStringLiteral("delivery-note window header"), noteWindow.at(0)});
    out.append({QStringLiteral("delivery-note window lines"), noteWindow.at(1)});
    const QList<columns::ColumnList> order = orders::OrderRepository::columnWidths();
    out.append({QStringLiteral("order header"), order.at(0)});
    out.append({QStringLiteral("order lines"), order.at(1)});
    out.append({QStringLiteral("seizures"), fromTableRecords(accounts::Seizures::records())});
    out.append({QStringLiteral("contracts"), fromTableRecords(contracts::ContractBook::records())});
    out.append({QStringLiteral("announcements"), fromTableRecords(messaging::Announcements::records())});
    out.append({QStringLiteral("call list"), fromTableRecords(messaging::CallList::records())});
    out.append({QStringLiteral("call log"), fromTableRecords(messaging::CallLog::records())});
    out.append({QStringLiteral("contacts"), fromTableRecords(messaging::Contacts::records())});
    out.append({QStringLiteral("transport jobs"), fromTableRecords(transport::JobBook::records())});
    out.append({QStringLiteral("vehicles"), fromTableRecords(transport::VehicleBook::records())});
    out.append({QStringLiteral("TIR carnets"), fromTableRecords(transport::CarnetBook::records())});
    out.append({QStringLiteral("transport work orders"), fromTableRecords(transport::WorkOrderBook::records())});
    // The long remarks are a text blob, kept whole.
    columns::ColumnList cmr = fromTableRecords(transport::CmrNotes::records());
    // A blob is neither CHAR nor VARCHAR, so leaving this column in would make differences report
    // it. The comparison is case-sensitive and relies on the records spelling the name in
    // capitals.
    cmr.widths.removeIf([](const columns::ColumnWidth& c) { return c.column == QLatin1String("GENISACIKLAMA"); });
    out.append({QStringLiteral("CMR notes"), cmr});
    out.append({QStringLiteral("vehicle expenses"), fromTableRecords(transport::expenseRecords())});
    out.append({QStringLiteral("ship voyages"),
                fromTableRecords(transport::CargoBook::records(transport::CargoBook::Kind::Ship))});
    out.append({QStringLiteral("depot ledger"),
                fromTableRecords(transport::CargoBook::records(transport::CargoBook::Kind::Depot))});
    out.append({QStringLiteral("freight prices"), fromTableRecords(transport::FreightPrices::records())});
    out.append({QStringLiteral("car rentals"), fromTableRecords(transport::CarRentals::records())});
    out.append({QStringLiteral("packing lines"), fromTableRecords(transport::PackingLines::records())});
    out.append({QStringLiteral("cargo jobs"), fromTableRecords(transport::AirJobBook::records())});
    out.append({QStringLiteral("cargo job expenses"), fromTableRecords(transport::AirJobExpenses::records())});
    out.append({QStringLiteral("customs declarations"), fromTableRecords(transport::CustomsBook::records())});
    out.append({QStringLiteral("customs lines"), fromTableRecords(transport::CustomsBook::lineRecords())});
    out.append({QStringLiteral("document log"), fromTableRecords(messaging::DocumentLog::records())});
    out.append({QStringLiteral("general reminders"), fromTableRecords(messaging::GeneralReminders::records())});
    out.append({QStringLiteral("missing works"), fromTableRecords(messaging::MissingWorks::records())});
    out.append({QStringLiteral("tasks"), fromTableRecords(messaging::taskRecords())});
    out.append({QStringLiteral("fixed assets"), fromTableRecords(stock::fixedAssetRecords())});
    out.append({QStringLiteral("stock card"), fromTableRecords(stock::stockCards())});
    out.append({QStringLiteral("serial numbers"), fromTableRecords(stock::serialRecords())});
    out.append({QStringLiteral("customer conditions"), fromTableRecords(stock::conditionRecords())});
    out.append({QStringLiteral("personnel cards"), fromTableRecords(personnel::cardRecords())});
    out.append({QStringLiteral("payrolls"), fromTableRecords(personnel::payrollRecords())});
    out.append({QStringLiteral("attendance rows"), fromTableRecords(personnel::attendanceRecords())});
    out.append({QStringLiteral("job applications"), fromTableRecords(personnel::applicantRecords())});
    out.append({QStringLiteral("sales terms"), fromTableRecords(stock::salesTermRecords())});
    // Records that span two tables give two sets, and each is a row of its own because a
    // ColumnList names a single table.
    out.append({QStringLiteral("recipes"), fromTableRecords(production::RecipeBook::headers())});
    out.append({QStringLiteral("recipe lines"), fromTableRecords(production::RecipeBook::lines())});
    out.append({QStringLiteral("production orders"), fromTableRecords(production::ProductionOrders::headers())});
    out.append({QStringLiteral("production order lines"), fromTableRecords(production::ProductionOrders::lines())});
    out.append({QStringLiteral("packaging orders"), fromTableRecords(production::PackagingOrders::headers())});
    out.append({QStringLiteral("packaging order lines"), fromTableRecords(production::PackagingOrders::lines())});
    out.append({QStringLiteral("subcontracting jobs"), fromTableRecords(production::Subcontracting::jobs())});
    out.append({QStringLiteral("dye-works batches"), fromTableRecords(production::DyeWorks::batches())});
    out.append({QStringLiteral("print orders"), fromTableRecords(production::PrintingOrders::orders())});
    out.append({QStringLiteral("site movements"), fromTableRecords(contracts::SiteMovementPosting::records())});
    out.append({QStringLiteral("site cards"), fromTableRecords(contracts::SiteBook::records())});
    out.append({QStringLiteral("contract pricing lines"), fromTableRecords(contracts::ContractPricing::records())});
    out.append({QStringLiteral("ledger voucher lines"), ledger::VoucherWriter::columnWidths()});
    out.append({QStringLiteral("work orders"), fromTableRecords(translation::WorkOrders::records())});
    out.append({QStringLiteral("translation jobs"), fromTableRecords(translation::TranslationJobs::records())});
    out.append({QStringLiteral("translator cards"), fromTableRecords(translation::TranslatorCards::records())});
    out.append({QStringLiteral("real-estate records"), fromTableRecords(realestate::RealEstateBook::records())});
    out.append({QStringLiteral("tickets"), fromTableRecords(realestate::TicketBook::records())});
    out.append({QStringLiteral("hotel bookings"), fromTableRecords(realestate::HotelBook::records())});
    return out;
}

/// Where a column list's widths differ from the database's field lengths, one line per column.
QStringList differences(Database& db, const columns::ColumnList& list)
{
    Query q(db, db.defaultTransaction());
    // A column's type and length are not in rdb$relation_fields but in the rdb$fields row that its
    // field_source names, hence the join. System names are padded with blanks; without the trim no
    // name from a list would be found in the hash.
    q.prepare(
        QStringLiteral("select trim(rf.rdb$field_name), f.rdb$character_length, f.rdb$field_length, "
                       "f.rdb$field_type from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = "
                       "rf.rdb$field_source where rf.rdb$relation_name = :t"));
    q.bind(QStringLiteral("t"), list.table);
    q.execute();
    QHash<QString, int> lengths;  // characters of a text field, -1 for any other type
    while (q.next()) {
        const int type = q.value(3).toInt();
        const bool text = type == 14 || type == 37;  // CHAR, VARCHAR
        // The character length can be null in the system tables. The field length then stands in;
        // it counts bytes, which equals characters in a one-byte character set such as WIN1254.
        const int characters = q.isNull(1) ? q.value(2).toInt() : q.value(1).toInt();
        // The -1 keeps a column of another type apart from one that is absent, so the loop below
        // can word the two cases differently.
        lengths.insert(q.value(0).toString(), text ? characters : -1);
    }
    QStringList out;
    // A table has at least one column, so no rows means the name is unknown. Returning here gives
    // a single line instead of "no such column" for each entry.
    if (lengths.isEmpty()) return {list.table + QStringLiteral(": no such table")};
    // The walk follows the list, not the table: a column the database has and the list leaves out
    // is not reported, and the lines come out in list order, which aWidthThatDiffers_isFound
    // depends on.
    for (const columns::ColumnWidth& c : list.widths) {
        const QString name = c.column.toUpper();
        // Presence is tested first because QHash::value gives 0 for a missing key, which would
        // otherwise read as a column of width 0.
        if (!lengths.contains(name))
            out << QStringLiteral("%1.%2: no such column").arg(list.table, name);
        else if (lengths.value(name) < 0)
            out << QStringLiteral("%1.%2: not a text column").arg(list.table, name);
        else if (lengths.value(name) != c.width)
            out << QStringLiteral("%1.%2: %3 in the list, %4 in the database")
                       .arg(list.table, name)
                       .arg(c.width)
                       .arg(lengths.value(name));
    }
    return out;
}

}  // namespace

}  // namespace tst_columnwidths

// Qt Test can carry a ColumnList in a data row only once the type is known to the meta-type
// system. The macro must stand at global scope, which is why the namespace is closed above and
// opened again below.
Q_DECLARE_METATYPE(nor::columns::ColumnList)

namespace tst_columnwidths {

class TestColumnWidths : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the next by the _data ending and runs the test once per row, so
    // renaming one means renaming both.
    void everyColumnList_matchesTheDatabase_data();
    void everyColumnList_matchesTheDatabase();
    void aWidthThatDiffers_isFound();
    void moneyBooks_declareNoColumnDefaults();
};

void TestColumnWidths::everyColumnList_matchesTheDatabase_data()
{
    // The column name and type must match the QFETCH in the test.
    QTest::addColumn<columns::ColumnList>("list");
    for (const auto& [name, list] : everyColumnList()) QTest::newRow(qPrintable(name)) << list;
}

void TestColumnWidths::everyColumnList_matchesTheDatabase()
{
    QFETCH(columns::ColumnList, list);
    // With no widths the loop in differences makes no rounds and an existing table would pass
    // unchecked, so an empty list counts as a failure.
    QVERIFY(!list.widths.isEmpty());
    TestDatabase t;
    const QStringList found = differences(t.db(), list);
    // All lines are joined into the message, so one run shows every wrong column of the list.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestColumnWidths::aWidthThatDiffers_isFound()
{
    // One width changed, one column that does not exist and one that holds no text.
    TestDatabase t;
    columns::ColumnList list = cashbank::CashBook::columnWidths();
    // The untouched list must agree first; otherwise the lines expected below could not be put
    // down to the three changes.
    QVERIFY(differences(t.db(), list).isEmpty());
    for (columns::ColumnWidth& c : list.widths)
        if (c.column == QLatin1String("CARIUNVAN")) c.width = 50;
    list.widths.append({QStringLiteral("YOKSUTUN"), 10});
    // TUTAR exists but holds no text, so its entry is -1 in the hash and the 10 given here is
    // never compared.
    list.widths.append({QStringLiteral("TUTAR"), 10});
    // The order is part of the check: CARIUNVAN keeps its place in the list, and the two appended
    // columns follow. Its line reads 50 against 60 because the list was changed, not the database.
    QCOMPARE(differences(t.db(), list),
             (QStringList{"KASA.CARIUNVAN: 50 in the list, 60 in the database", "KASA.YOKSUTUN: no such column",
                          "KASA.TUTAR: not a text column"}));
}

void TestColumnWidths::moneyBooks_declareNoColumnDefaults()
{
    // The cash and bank books insert only the columns a row sets: a column
    // left out must store NULL, as a bound NULL does, so none may have a default.
    TestDatabase t;
    Query q(t.db(), t.db().defaultTransaction());
    // A default can be declared on the column itself or come from the domain behind it, so both
    // sources are looked at. Each hit is returned as table.column, which names the offender when
    // the comparison fails.
    q.prepare(
        QStringLiteral("select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) from "
                       "rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name in ('KASA', 'BANKA') and (rf.rdb$default_source is not "
                       "null or f.rdb$default_source is not null) order by 1"));
    q.execute();
    QStringList withDefault;
    while (q.next()) withDefault << q.value(0).toString();
    QCOMPARE(withDefault, QStringList{});
}

}  // namespace tst_columnwidths

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it, at the end.
NORELSA_TEST_GUILESS_MAIN(tst_columnwidths, TestColumnWidths)

#include "tst_columnwidths.moc"
