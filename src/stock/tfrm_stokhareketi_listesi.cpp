/*
 * Shows stock movements in one dataset, which open() fills from the opener's scope and
 * btn_listeleClick() refills for a single account. The grid, the row count, the transfers, the
 * print and the workbook all read whatever that dataset currently holds. The statistics do not:
 * they are computed from the scope stored by open(), so a later relisting leaves them unaffected.
 * Database, print and transfer work runs inside guarded(), which turns exceptions into messages.
 * The account is picked up at the first listing and dropped in done(), so it lasts for one showing
 * of the dialog.
 */
#include "tfrm_stokhareketi_listesi.h"

#include "typedinput.h"

#include "amountformat.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "messages.h"
#include "report.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "stockledgererror.h"
#include "stockvocabulary.h"
#include "windowrules.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::stock {

namespace {

// A limit of the date range: an empty box sets none.
std::optional<QDate> limitOfMovementList(const QDate& typed)
{
    // btn_listeleClick() has already returned when a typed date was refused, so an invalid QDate
    // arriving here is passed on as no limit and not as an error.
    return typed.isValid() ? std::optional<QDate>(typed) : std::nullopt;
}

}  // namespace

Tfrm_stokdetayi::Tfrm_stokdetayi(shell::Session& session, Messages& messages, OpenDocuments& documents, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_documents(documents),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("Stok Detayı"));
    grid = new DataGrid(this);
    grid->setDataset(m_list.get());
    grid->setMultiSelect(true);
    // One table feeds both the captions and the visible column list, so a field left out here gets
    // neither. Field names are plain ASCII and go through fromLatin1, while the captions carry
    // Turkish letters and need fromUtf8.
    const std::pair<const char*, const char*> captions[] = {
        {"ISLEMTARIHI", "İsl.Tarihi"}, {"GIRISMIKTAR", "G.Miktar"},       {"GIRISIBIRIMFIYAT", "G.B.Fiyat"},
        {"GIRISTUTAR", "G.Tutar"},     {"CIKISMIKTAR", "C.miktar"},       {"CIKISBIRIMFIYAT", "C.B.Fiyat"},
        {"CIKISTUTAR", "C.Tutar"},     {"EVRAKPARABIRIMI", "EVRAK P.B"},  {"PARABIRIMI", "P.B"},
        {"STOKNO", "Stok Kod"},        {"MALZEMEADI", "Malzeme"},         {"FIRMAADI", "Firma "},
        {"CARIKODU", "C.Kod"},         {"DOVIZKURU", "Döviz kuru"},       {"TUTAR", "Fiyat"},
        {"IKINCIBIRIM", "2.birim"},    {"BIRIMCARPANI", "Birim carpani"}, {"ISLEMTURU", "İsl.Türü"},
        {"ISLEMCINSI", "İsl. Cinsi"},  {"EVRAKNO", "Evrak no"},           {"ISKONTOTUTARI", "İsk Tutarı"},
        {"KDVORANI", "Kdv %"},         {"ISKONTOORANI", "İsk %"},         {"KDVTUTARI", "Kdv Tutarı"}};
    QStringList visible;
    for (const auto& [field, caption] : captions) {
        grid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        visible << QString::fromLatin1(field);
    }
    grid->setVisibleColumns(visible);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal is only emitted under the CustomContextMenu policy set above. It reports a
    // position in the grid's own coordinates, hence mapToGlobal. The menu can live on the stack
    // because exec() blocks until an entry is chosen or the menu closes.
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Secileni Aktar"), this, [this] { SecileniAktarClick(); });
        menu.exec(grid->mapToGlobal(at));
    });

    auto* filter = new QHBoxLayout;
    edt_islemtarihi1 = new QLineEdit(this);
    makeTypedBox(edt_islemtarihi1);
    edt_islemtarihi2 = new QLineEdit(this);
    makeTypedBox(edt_islemtarihi2);
    cmb_islemturu = new QComboBox(this);
    // The blank first entry keeps currentText() empty until a direction is picked, and that text
    // goes into the filter as it is.
    cmb_islemturu->addItems({QString(), directionText(Direction::In), directionText(Direction::Out)});
    edt_sirketkodu1 = new QLineEdit(this);
    edt_sirketkodu2 = new QLineEdit(this);
    auto* btn_listele = new QPushButton(QStringLiteral("Listele"), this);
    // The casts are required: a braced list in a range-based for must hold a single type, and the
    // compiler does not look for a common base class.
    for (QWidget* w : {static_cast<QWidget*>(edt_islemtarihi1), static_cast<QWidget*>(edt_islemtarihi2),
                       static_cast<QWidget*>(cmb_islemturu), static_cast<QWidget*>(edt_sirketkodu1),
                       static_cast<QWidget*>(edt_sirketkodu2), static_cast<QWidget*>(btn_listele)})
        filter->addWidget(w);

    auto* btn_secaktar = new QPushButton(QStringLiteral("Sec-Aktar"), this);
    btn_secaktar->setToolTip(QStringLiteral("Yanlızca Fatura Modülü İçin Birden Fazla Stok Secip Aktarıabilirsiniz"));
    auto* btn_ac = new QPushButton(QStringLiteral("İstatislik  Ekranını Ac"), this);
    auto* btn_kapa = new QPushButton(QStringLiteral("İstatislik  Ekranını Kapa"), this);
    auto* btn_yazdir = new QPushButton(QStringLiteral("Stok Hareketleri  Yazdır"), this);
    auto* btn_excel = new QPushButton(QStringLiteral("Excele Gönder"), this);
    btn_excel->setObjectName(QStringLiteral("btn_excel"));
    btn_ac->setObjectName(QStringLiteral("btn_ac"));
    auto* btn_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    lbl_kayitsayisi = new QLabel(this);
    lbl_istatistik = new QLabel(this);
    lbl_istatistik->setObjectName(QStringLiteral("lbl_istatistik"));
    // Stays hidden until btn_istatistikClick() has filled it. The closing button only hides it
    // again and leaves m_statistics as computed.
    lbl_istatistik->setVisible(false);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(btn_secaktar), static_cast<QWidget*>(btn_ac), static_cast<QWidget*>(btn_kapa),
          static_cast<QWidget*>(btn_excel), static_cast<QWidget*>(btn_yazdir), static_cast<QWidget*>(lbl_kayitsayisi),
          static_cast<QWidget*>(btn_kapat)})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(grid, 1);
    layout->addWidget(lbl_istatistik);
    layout->addLayout(buttons);

    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(btn_secaktar, &QPushButton::clicked, this, [this] { btn_secaktarClick(); });
    connect(btn_ac, &QPushButton::clicked, this, [this] { btn_istatistikClick(); });
    connect(btn_kapa, &QPushButton::clicked, this, [this] { lbl_istatistik->setVisible(false); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { btn_yazdirClick(); });
    connect(btn_excel, &QPushButton::clicked, this, [this] { btn_excelClick(); });
    // Only a default: the member is public and is read at each export, so an owner can replace it
    // any time after construction.
    workbookOpener = ExportWorkbook::desktopOpener();
    // QDialog::reject() goes through the virtual done(), so this button also clears the remembered
    // account.
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 560);
}

// Defined here because the header only forward-declares Dataset, and unique_ptr needs the complete
// type to delete it.
Tfrm_stokdetayi::~Tfrm_stokdetayi() = default;

// Takes what runReportingErrors() lets through and shows it as a message. The std::exception
// clause must stay last, or it would take the exceptions meant for the clauses above. Callers get
// no success flag, so code placed after a guarded() call also runs when the work failed; anything
// that depends on success belongs inside the lambda.
void Tfrm_stokdetayi::guarded(const std::function<void()>& work)
{
    try {
        runReportingErrors(m_messages, work);
    } catch (const StockLedgerError& e) {
        m_messages.error(e.message());
    } catch (const ReportError& e) {
        m_messages.error(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        // A target document's refusal: lines added before it stay.
        m_messages.error(QString::fromStdString(e.what()));
    }
}

void Tfrm_stokdetayi::open(const MovementScope& scope)
{
    // Stored before the query because btn_istatistikClick() reads the same scope later.
    m_scope = scope;
    guarded([this] {
        StockMovementListService::openingQuery(m_scope).openIn(*m_list);
        // rowCount() is shown as the total right after this, so all rows are fetched first.
        m_list->fetchAll();
    });
    showCount();
}

void Tfrm_stokdetayi::showCount()
{
    lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(m_list->rowCount()));
}

// Turns the selected grid rows into lines for the open document the key names. An unknown key, a
// closed target, an empty selection or an empty result ends it without a message. The command only
// matters inside transferLines(), so both buttons share this path.
void Tfrm_stokdetayi::transfer(MovementTransfer command)
{
    const std::optional<DocumentKind> kind = documentKindFromKey(stokdetayi_aktarimhedefi);
    if (!kind) return;
    DocumentLineTarget* target = m_documents.find(*kind);
    if (!target) return;  // the window the key names has been closed since
    const QList<int> rows = grid->selectedDatasetRows();
    if (rows.isEmpty()) return;
    QList<StockMovement> selected;
    for (int r : rows) {
        // Each selected row is copied out under its field names, so transferColumns() can work
        // without the dataset or its column order.
        RecordValues values;
        for (int c = 0; c < m_list->fieldCount(); ++c) values.set(m_list->fieldInfo(c).name, m_list->value(r, c));
        selected << StockMovementListService::transferColumns(values);
    }
    // The target's lock is not tested here; it is handed over with the command and kind, and an
    // empty result means there is nothing to add.
    const std::vector<PickedStock> lines =
        StockMovementListService::transferLines(selected, command, *kind, hedefKilitli);
    if (lines.empty()) return;
    guarded([&] { target->addLines(lines); });
}

void Tfrm_stokdetayi::SecileniAktarClick()
{
    transfer(MovementTransfer::SelectedToOpenDocument);
}

void Tfrm_stokdetayi::btn_secaktarClick()
{
    transfer(MovementTransfer::PickAndTransferToInvoice);
}

void Tfrm_stokdetayi::btn_listeleClick()
{
    // Read from the list only while no account is remembered. Later listings keep the first one,
    // even if the list has since become empty.
    if (m_account.isEmpty() && !m_list->isEmpty()) m_account = m_list->asString(QStringLiteral("CARIKODU"));
    // An impossible date is refused at its box, never read as an open range.
    const std::optional<QDate> from = shell::typedinput::date(edt_islemtarihi1, m_messages);
    if (!from) return;
    const std::optional<QDate> to = shell::typedinput::date(edt_islemtarihi2, m_messages);
    if (!to) return;
    // The filter is filled by position, so the order must match its fields. Swapping the two
    // company boxes or the two dates would still compile and would reverse the range.
    const auto query = StockMovementListService::accountQuery(MovementListFilter{
        m_session.ctx.aktifsirketkodu, edt_sirketkodu1->text().trimmed(), edt_sirketkodu2->text().trimmed(), m_account,
        cmb_islemturu->currentText(), limitOfMovementList(*from), limitOfMovementList(*to)});
    // Without a query the list and its count stay as they were.
    if (!query) return;
    guarded([&] {
        query->openIn(*m_list);
        m_list->fetchAll();
    });
    showCount();
}

void Tfrm_stokdetayi::btn_istatistikClick()
{
    guarded([this] {
        // The statistics cover the opener's scope, never the whole database.
        StockMovementWindowService service(m_session.db, m_session.db.defaultTransaction(), m_scope.company);
        m_statistics = service.statistics(m_scope);
        // Fixes Turkish number format whatever the system locale is: 1234.5 appears as 1.234,50.
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        // The amounts are TL at each row's rate; a foreign row without a rate is named beside them.
        lbl_istatistik->setText(
            QStringLiteral("GİRİŞLER Miktarı %1  Tutar (TL) %2   ÇIKIŞLAR Miktarı %3  Tutar (TL) %4   "
                           "Bakiye Miktarı %5  Tutar (TL) %6")
                .arg(tr.toString(m_statistics.in.quantity, 'f', 2), m_statistics.in.amountInTl().text(),
                     tr.toString(m_statistics.out.quantity, 'f', 2), m_statistics.out.amountInTl().text(),
                     tr.toString(m_statistics.quantityBalance(), 'f', 2),
                     displayformat::formatAmount(m_statistics.amountBalance())));
        // Reached only if nothing above threw, so a failed calculation does not bring up an empty
        // label.
        lbl_istatistik->setVisible(true);
    });
}

void Tfrm_stokdetayi::btn_yazdirClick()
{
    guarded([this] {
        // The preview keeps a pointer to the report, so the report must outlive the window.
        // Declaring it first and blocking in exec() ensures that.
        Report report;
        prepareMovementReport(report, QDir(m_session.ctx.programyolu).filePath(movementReportLayout()), *m_list);
        ReportPreviewWindow window(report.prepare(), &report, m_messages, this);
        window.exec();
    });
}

QString Tfrm_stokdetayi::btn_excelClick()
{
    // With no open dataset the result is an empty path and no workbook is started.
    if (!m_list->isOpen()) return {};
    return ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(*m_list), windowTitle());
}

void Tfrm_stokdetayi::done(int result)
{
    // A dialog object may be shown again for another scope; clearing here makes its first listing
    // take the account from the new rows.
    m_account.clear();
    QDialog::done(result);
}

}  // namespace nor::stock
