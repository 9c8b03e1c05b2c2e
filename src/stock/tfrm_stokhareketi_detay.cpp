/*
 * Lists the movements of one stock and edits a single movement in a side panel, with a date and
 * direction filter, statistics and a printed report. m_locked splits the window into two states:
 * locked, the grid is live and the panel follows its current row; unlocked, the panel is live and
 * the grid is disabled. An edit runs from showPanel() through lock(false) and readPanel() to the
 * service's save, after which the list is reopened and locked again. m_editing carries the row
 * behind the panel all the way, including fields that have no box. Handlers test m_locked
 * themselves and send work that can fail through guarded().
 */
#include "tfrm_stokhareketi_detay.h"

#include "typedinput.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "report.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "stockledgererror.h"
#include "stockmovementpicker.h"
#include "stockvocabulary.h"
#include "windowrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace nor::stock {

namespace {

// A figure of the entry panel in the program's number format ("1.234,50"),
// read back through the shared number reader: the box's own locale showed
// "2.0000" on a machine without a Turkish locale.
class FigureBox : public QDoubleSpinBox {
public:
    FigureBox(const QString& pattern, QWidget* parent) : QDoubleSpinBox(parent), m_pattern(pattern) {}

    QString textFromValue(double value) const override { return displayformat::formatNumber(value, m_pattern); }
    // Text the shared reader cannot parse counts as 0, so the box has a usable value at any
    // moment.
    double valueFromText(const QString& text) const override
    {
        bool ok = false;
        const double value = displayformat::parseNumber(text, &ok);
        return ok ? value : 0.0;
    }
    QValidator::State validate(QString& input, int&) const override
    {
        // An emptied box and a lone minus sign are steps on the way to a number. Calling them
        // invalid would block clearing the box or starting to type "-5".
        if (input.trimmed().isEmpty() || input.trimmed() == QLatin1String("-")) return QValidator::Intermediate;
        bool ok = false;
        const double value = displayformat::parseNumber(input, &ok);
        if (!ok) return QValidator::Invalid;
        // A number outside the range is invalid rather than intermediate, so the keystroke that
        // would cross the limit is refused.
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
    }
    // Qt calls this when editing ends on text that is not acceptable. Unreadable text turns into
    // the formatted 0, and readable text is rewritten in the box's pattern.
    void fixup(QString& input) const override { input = textFromValue(valueFromText(input)); }

private:
    QString m_pattern;
};

// Quantities and prices keep up to four places; amounts show the kuruş.
QDoubleSpinBox* amountEdit(QWidget* parent, bool readOnly = false)
{
    auto* e = new FigureBox(readOnly ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.00##"), parent);
    // A QDoubleSpinBox starts with the range 0 to 99.99 and would clamp larger or negative figures
    // without this.
    e->setRange(-1e12, 1e12);
    // The spin box rounds its value to this many places, not just its display. With Qt's default
    // of two, a quantity of 0.2353 would be held, and later saved, as 0.24. Read-only amounts also
    // hold four places although their pattern shows two.
    e->setDecimals(4);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// A limit of the date range: an empty box sets none.
std::optional<QDate> limitOf(const QDate& typed)
{
    return typed.isValid() ? std::optional<QDate>(typed) : std::nullopt;
}

}  // namespace

Tfrm_stok_detay::Tfrm_stok_detay(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_service(session.db, session.db.defaultTransaction(), session.ctx.aktifsirketkodu),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("Stok Hareket Detayı"));
    grid = new DataGrid(this);
    grid->setDataset(m_list.get());
    // One table supplies both the captions and the visible columns, so a field added here gets its
    // title and appears in the grid together.
    const std::pair<const char*, const char*> captions[] = {{"EVRAKNO", "Evrak no"},
                                                            {"ISLEMTARIHI", "İsl.Tarihi"},
                                                            {"ISLEMCINSI", "F/İ"},
                                                            {"ISLEMTURU", "İsl.Türü"},
                                                            {"GIRISMIKTAR", "G.Miktar"},
                                                            {"GIRISIBIRIMFIYAT", "G.B.Fiyat"},
                                                            {"GIRISTUTAR", "G.Tutar"},
                                                            {"CIKISMIKTAR", "C.miktar"},
                                                            {"CIKISBIRIMFIYAT", "C.B.Fiyat"},
                                                            {"CIKISTUTAR", "C.Tutar"},
                                                            {"EVRAKPARABIRIMI", "EVRAK P.B"},
                                                            {"PARABIRIMI", "P.B"},
                                                            {"MALZEMEADI", "Malzeme"},
                                                            {"FIRMAADI", "Firma "},
                                                            {"DOVIZKURU", "Döviz kuru"},
                                                            {"TUTAR", "Fiyat"},
                                                            {"IKINCIBIRIM", "2.birim"},
                                                            {"BIRIMCARPANI", "Birim carpani"},
                                                            {"ISKONTOTUTARI", "İsk Tutarı"},
                                                            {"KDVORANI", "Kdv %"},
                                                            {"ISKONTOORANI", "İsk %"},
                                                            {"KDVTUTARI", "Kdv Tutarı"},
                                                            {"GRUPKODU", "Grup Kodu"},
                                                            {"URETICI", "Üretici"}};
    QStringList visible;
    for (const auto& [field, caption] : captions) {
        grid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        visible << QString::fromLatin1(field);
    }
    grid->setVisibleColumns(visible);

    panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    cmb_islemturu_kayit = new QComboBox(panel);
    cmb_islemturu_kayit->addItems(StockMovementWindowService::directionTexts());
    cmb_islemcinsi = new QComboBox(panel);
    cmb_islemcinsi->addItems({QStringLiteral("FATURA"), QStringLiteral("İRSALİYE"), QStringLiteral("DEVİR"),
                              QStringLiteral("DEPO VİRMAN"), QStringLiteral("ÜRETİM"), QStringLiteral("ACILIŞ")});
    edt_islemtarihi = new QDateEdit(panel);
    edt_islemtarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edt_girismiktar = amountEdit(panel);
    edt_girisbirimfiyat = amountEdit(panel);
    // Amounts are derived from quantity and price, so their boxes are read-only and readPanel()
    // does not read them.
    edt_giristutar = amountEdit(panel, true);
    edt_cikismiktar = amountEdit(panel);
    edt_cikisbirimfiyat = amountEdit(panel);
    edt_cikistutar = amountEdit(panel, true);
    edt_evrakno = new QLineEdit(panel);
    edt_depokodu = new QLineEdit(panel);
    edt_aciklama = new QLineEdit(panel);
    edt_ozelalan = new QLineEdit(panel);
    cmb_ikincibirim = new QComboBox(panel);
    cmb_ikincibirim->setEditable(true);
    cmb_ikincibirim->addItems(StockMovementWindowService::secondUnitTexts());
    cmb_parabirimi = new QComboBox(panel);
    cmb_parabirimi->setEditable(true);
    cmb_parabirimi->addItems(StockMovementWindowService::currencyTexts());
    edt_evrakparabirimi = new QLineEdit(panel);
    edt_evrakparabirimi->setObjectName(QStringLiteral("edt_evrakparabirimi"));
    edt_evrakparabirimi->setReadOnly(true);
    // The document currency shown depends on the typed currency, so it is worked out again on each
    // change of the text.
    connect(cmb_parabirimi, &QComboBox::currentTextChanged, this, [this] { showDocumentCurrency(); });
    form->addRow(QStringLiteral("İşlem Türü"), cmb_islemturu_kayit);
    form->addRow(QStringLiteral("İşlem Cinsi"), cmb_islemcinsi);
    form->addRow(QStringLiteral("İşlem Tarihi"), edt_islemtarihi);
    form->addRow(QStringLiteral("Giriş Miktarı"), edt_girismiktar);
    form->addRow(QStringLiteral("Giriş B.Fiyatı"), edt_girisbirimfiyat);
    form->addRow(QStringLiteral("Giriş Tutarı"), edt_giristutar);
    form->addRow(QStringLiteral("Çıkış Miktarı"), edt_cikismiktar);
    form->addRow(QStringLiteral("Çıkış B.Fiyatı"), edt_cikisbirimfiyat);
    form->addRow(QStringLiteral("Çıkış Tutarı"), edt_cikistutar);
    form->addRow(QStringLiteral("Depo Kodu"), edt_depokodu);
    form->addRow(QStringLiteral("Evrak No"), edt_evrakno);
    form->addRow(QStringLiteral("Açıklama"), edt_aciklama);
    form->addRow(QStringLiteral("Özel Alan"), edt_ozelalan);
    form->addRow(QStringLiteral("2.Birim"), cmb_ikincibirim);
    form->addRow(QStringLiteral("Para Birimi"), cmb_parabirimi);
    form->addRow(QStringLiteral("Evrak P.B"), edt_evrakparabirimi);

    auto* filter = new QHBoxLayout;
    edt_islemtarihi1 = new QLineEdit(this);
    // The limits are plain line edits rather than date edits because a limit may be left empty,
    // which a QDateEdit does not offer.
    makeTypedBox(edt_islemtarihi1);
    edt_islemtarihi2 = new QLineEdit(this);
    makeTypedBox(edt_islemtarihi2);
    cmb_islemturu = new QComboBox(this);
    cmb_islemturu->addItems({QString(), directionText(Direction::In), directionText(Direction::Out)});
    auto* btn_listele = new QPushButton(QStringLiteral("Stok Hareketleri  Listele"), this);
    filter->addWidget(edt_islemtarihi1);
    filter->addWidget(edt_islemtarihi2);
    filter->addWidget(cmb_islemturu);
    filter->addWidget(btn_listele);

    btn_yeni = new QPushButton(QStringLiteral("Yeni Kayit"), this);
    btn_degistir = new QPushButton(QStringLiteral("Değiştir"), this);
    btn_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btn_iptal = new QPushButton(QStringLiteral("İptal"), this);
    btn_sil = new QPushButton(QStringLiteral("Kayit Sil"), this);
    auto* btn_yazdir = new QPushButton(QStringLiteral("Stok Hareketleri  Yazdır"), this);
    auto* btn_ara = new QPushButton(QStringLiteral("Stok Hareketi Arama  Ctrl+F"), this);
    connect(btn_ara, &QPushButton::clicked, this, [this] { btn_araClick(); });
    auto* btn_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    lbl_kilit = new QLabel(this);
    lbl_istatistik = new QLabel(this);
    lbl_istatistik->setObjectName(QStringLiteral("lbl_istatistik"));
    auto* buttons = new QHBoxLayout;
    // The casts give the list a single element type; a mix of QPushButton and QLabel pointers
    // would not deduce one.
    for (QWidget* w :
         {static_cast<QWidget*>(btn_yeni), static_cast<QWidget*>(btn_degistir), static_cast<QWidget*>(btn_kaydet),
          static_cast<QWidget*>(btn_iptal), static_cast<QWidget*>(btn_sil), static_cast<QWidget*>(btn_ara),
          static_cast<QWidget*>(btn_yazdir), static_cast<QWidget*>(lbl_kilit), static_cast<QWidget*>(btn_kapat)})
        buttons->addWidget(w);

    auto* body = new QHBoxLayout;
    body->addWidget(grid, 3);
    body->addWidget(panel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(body, 1);
    layout->addWidget(lbl_istatistik);
    layout->addLayout(buttons);

    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { btn_yazdirClick(); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    // The four boxes the amounts are computed from. editingFinished waits until the figure is
    // complete instead of recomputing on each key.
    for (QDoubleSpinBox* e : {edt_girismiktar, edt_girisbirimfiyat, edt_cikismiktar, edt_cikisbirimfiyat})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] { quantityExit(); });
    connect(cmb_islemturu_kayit, &QComboBox::currentTextChanged, this, [this] { directionExit(); });
    // A new current row and a reopened list both refresh the panel. While a row is being edited,
    // showCurrentRow() ignores both signals.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this] { showCurrentRow(); });
    connect(m_list.get(), &Dataset::reset, this, [this] { showCurrentRow(); });
    // The shortcuts call the handlers directly and still work while the matching button is
    // disabled, so each handler must check the lock state itself.
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { btn_yeniClick(); });
    new QShortcut(QKeySequence(Qt::Key_F3), this, [this] { btn_iptalClick(); });
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] { btn_degistirClick(); });
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { btn_kaydetClick(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this, [this] { btn_silClick(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this, [this] { reject(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { btn_araClick(); });
    resize(1100, 600);
    lock(true);
}

Tfrm_stok_detay::~Tfrm_stok_detay() = default;

// Refusals from the stock ledger and report failures become messages here. The work stops at the
// step that threw, so callers change the lock after the step that may fail, and the window then
// stays in the state it had.
void Tfrm_stok_detay::guarded(const std::function<void()>& work)
{
    try {
        runReportingErrors(m_messages, work);
    } catch (const StockLedgerError& e) {
        m_messages.error(e.message());
    } catch (const ReportError& e) {
        m_messages.error(QString::fromStdString(e.what()));
    }
}

void Tfrm_stok_detay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events leave the list, the panel and the lock state as they are.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Reads inputs.STOKNO and inputs.MALZEMEADI, so the opener has to set them before the window is
// first shown. A stock without movements gets no statistics, because the stock code for them comes
// from the current row.
void Tfrm_stok_detay::FormShow()
{
    guarded([this] {
        openList();
        setWindowTitle(StockMovementWindowService::caption(inputs.STOKNO, inputs.MALZEMEADI));
        if (!currentStockCode().isEmpty()) showStatistics();
        lock(true);
    });
}

// Asks by stock code alone, so a date or direction filter set through btn_listeleClick() is gone
// after a save or a delete.
void Tfrm_stok_detay::openList()
{
    m_service.listQuery(inputs.STOKNO).openIn(*m_list);
    m_list->fetchAll();
}

// Gives the stock of the current row, or an empty text when there is no row. FormShow() and
// btn_silClick() test for that empty text before using the code.
QString Tfrm_stok_detay::currentStockCode() const
{
    return m_list->isEmpty() || m_list->currentRow() < 0 ? QString()
                                                         : m_list->value(QStringLiteral("STOKNO")).toString();
}

// Locked means browsing. Grid and panel are enabled in opposition, so the current row cannot be
// changed in the grid while its values are being edited. Save and cancel are not switched here;
// their handlers return at once when the window is locked.
void Tfrm_stok_detay::lock(bool locked)
{
    m_locked = locked;
    panel->setEnabled(!locked);
    grid->setEnabled(locked);
    lbl_kilit->setText(locked ? QStringLiteral("KAYIT KİLİTLİ") : QStringLiteral("KAYIT DÜZENLE"));
    btn_yeni->setEnabled(locked);
    btn_sil->setEnabled(locked);
    btn_degistir->setEnabled(locked);
}

void Tfrm_stok_detay::showPanel(const ManualMovement& row)
{
    // Keeps the whole row, since the panel shows just part of it; readPanel() starts from this
    // copy and overwrites the fields that have a box.
    m_editing = row;
    const StockMovement& m = row.movement;
    // Without the block, setting another direction would run directionExit(), which in the
    // unlocked state would read back boxes that are not filled yet.
    cmb_islemturu_kayit->blockSignals(true);
    cmb_islemturu_kayit->setCurrentText(m.ISLEMTURU);
    cmb_islemturu_kayit->blockSignals(false);
    cmb_islemcinsi->setCurrentText(row.ISLEMCINSI);
    edt_islemtarihi->setDate(m.ISLEMTARIHI.date());
    // A figure without a value is shown as 0, and for quantities and prices readPanel() hands that
    // 0 back.
    edt_girismiktar->setValue(m.GIRISMIKTAR.value_or(0));
    edt_girisbirimfiyat->setValue(m.GIRISIBIRIMFIYAT.value_or(0));
    edt_giristutar->setValue(m.GIRISTUTAR.value_or(0));
    edt_cikismiktar->setValue(m.CIKISMIKTAR.value_or(0));
    edt_cikisbirimfiyat->setValue(m.CIKISBIRIMFIYAT.value_or(0));
    edt_cikistutar->setValue(m.CIKISTUTAR.value_or(0));
    edt_evrakno->setText(m.EVRAKNO);
    edt_depokodu->setText(m.DEPOKODU);
    edt_aciklama->setText(m.ACIKLAMA);
    edt_ozelalan->setText(m.OZELALAN);
    cmb_ikincibirim->setCurrentText(m.IKINCIBIRIM);
    cmb_parabirimi->setCurrentText(m.PARABIRIMI);
    // Called directly because setCurrentText() sends no signal when the currency text stays the
    // same, while the document currency in m_editing may differ from the previous row's.
    showDocumentCurrency();
}

void Tfrm_stok_detay::showDocumentCurrency()
{
    // A row a document in another currency posted keeps that document's; any
    // other row is its own document, in the currency it is typed in (the rule
    // the save follows).
    const QString posted = m_editing.movement.EVRAKPARABIRIMI.trimmed();
    const QString own = cmb_parabirimi->currentText().trimmed();
    // Compares the two currencies held in m_editing, not the text in the box. A row with KAYIT_NO
    // 12, posted in "USD" and kept in "TL", shows "USD" whatever is typed. With KAYIT_NO 0 the
    // typed currency is shown, or "TL" when the box is empty.
    const bool foreignDocument =
        m_editing.KAYIT_NO > 0 && !posted.isEmpty() && posted != m_editing.movement.PARABIRIMI.trimmed();
    edt_evrakparabirimi->setText(foreignDocument ? posted : (own.isEmpty() ? QStringLiteral("TL") : own));
}

// Builds the row to save from m_editing plus the boxes, so the record number and other fields
// without a box survive the edit. It changes nothing in the window, so it can be called at any
// point of an edit.
ManualMovement Tfrm_stok_detay::readPanel() const
{
    ManualMovement row = m_editing;
    StockMovement& m = row.movement;
    row.ISLEMCINSI = cmb_islemcinsi->currentText();
    m.ISLEMTURU = cmb_islemturu_kayit->currentText();
    // The panel has no time box, so the movement is stored at midnight of the chosen day.
    m.ISLEMTARIHI = QDateTime(edt_islemtarihi->date(), QTime(0, 0));
    m.GIRISMIKTAR = edt_girismiktar->value();
    m.GIRISIBIRIMFIYAT = edt_girisbirimfiyat->value();
    m.CIKISMIKTAR = edt_cikismiktar->value();
    m.CIKISBIRIMFIYAT = edt_cikisbirimfiyat->value();
    m.EVRAKNO = edt_evrakno->text();
    m.DEPOKODU = edt_depokodu->text();
    m.ACIKLAMA = edt_aciklama->text();
    m.OZELALAN = edt_ozelalan->text();
    m.IKINCIBIRIM = cmb_ikincibirim->currentText();
    m.PARABIRIMI = cmb_parabirimi->currentText();
    // The amounts are computed from the figures just read instead of taken from their boxes. F5
    // can save while a quantity box still has the focus, before quantityExit() has brought the
    // displayed amounts up to date.
    StockMovementWindowService::recomputeAmounts(m);
    return row;
}

void Tfrm_stok_detay::showCurrentRow()
{
    // Reopening the list sends signals too; without this check they would overwrite what the user
    // has typed.
    if (!m_locked) return;
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) {
        // An empty movement clears the boxes and m_editing together, so nothing of the previous
        // row is left behind.
        showPanel(ManualMovement{});
        return;
    }
    // The list supplies just the record number; the panel is filled from the full record the
    // service loads.
    guarded([this] { showPanel(m_service.load(m_list->value(QStringLiteral("KAYIT_NO")).toLongLong())); });
}

// Refreshes the two amount boxes alone. With 3 typed as quantity and 2.50 as price, readPanel()
// recomputes the amount and this shows it, while the typed boxes and m_editing stay untouched.
void Tfrm_stok_detay::quantityExit()
{
    if (m_locked) return;
    const ManualMovement row = readPanel();
    edt_giristutar->setValue(row.movement.GIRISTUTAR.value_or(0));
    edt_cikistutar->setValue(row.movement.CIKISTUTAR.value_or(0));
}

void Tfrm_stok_detay::directionExit()
{
    if (m_locked) return;
    ManualMovement row = readPanel();
    StockMovementWindowService::applyDirection(row.movement);
    // readPanel() has already computed the amounts, but applyDirection() works on the row after
    // that, so they are computed once more from its result.
    StockMovementWindowService::recomputeAmounts(row.movement);
    // The row holds everything typed so far, so refilling the panel from it loses no entry and
    // makes it the new m_editing.
    showPanel(row);
}

void Tfrm_stok_detay::btn_yeniClick()
{
    if (!m_locked) return;
    // A new row takes its stock from the window's inputs, not from the current row, so it can also
    // be started on an empty list.
    showPanel(StockMovementWindowService::newRow(inputs, QDate::currentDate()));
    lock(false);
}

void Tfrm_stok_detay::btn_degistirClick()
{
    if (!m_locked || m_list->isEmpty()) return;
    guarded([this] {
        // Loads the record again, so the edit starts from what is stored now rather than from what
        // was read when the row was selected. If loading fails, lock(false) is not reached and the
        // window stays in browsing.
        showPanel(m_service.load(m_list->value(QStringLiteral("KAYIT_NO")).toLongLong()));
        lock(false);
    });
}

void Tfrm_stok_detay::btn_kaydetClick()
{
    if (m_locked) return;
    guarded([this] {
        // A refused save throws before the list is reopened, so the panel stays unlocked with the
        // typed values still in it.
        const qint64 key = m_service.save(readPanel());
        openList();
        // save() returns the record number, which finds the row again in the reopened list, for a
        // new record as well as a changed one.
        m_list->locate(QStringLiteral("KAYIT_NO"), key);
        lock(true);
        // The signals from reopening came while the window was still unlocked and were ignored, so
        // the panel has to be refreshed here, after the lock.
        showCurrentRow();
    });
}

void Tfrm_stok_detay::btn_iptalClick()
{
    if (m_locked) return;
    // The lock must come first, because showCurrentRow() returns at once while the window is
    // unlocked. It then reloads the current row, and the typed values are dropped.
    lock(true);
    showCurrentRow();
}

void Tfrm_stok_detay::btn_silClick()
{
    if (!m_locked || m_list->isEmpty()) return;
    // Record number and stock code are read before the delete and the reopening, since afterwards
    // the current row may be another one or none.
    const qint64 key = m_list->value(QStringLiteral("KAYIT_NO")).toLongLong();
    const QString code = currentStockCode();
    guarded([&] {
        // Answering no still does work: the stock is recounted, using the row's stock code or,
        // when that is empty, the one from the inputs. The list is reopened after either answer.
        if (m_messages.confirmDelete(QStringLiteral("Bu Stok Hareket Kaydını Silmek İstiyormusunuz ? ")))
            m_service.remove(key);
        else
            m_service.recount(code.isEmpty() ? inputs.STOKNO : code);
        openList();
    });
    // Stands outside guarded(), so the window ends up locked even when the delete or the recount
    // failed.
    lock(true);
}

void Tfrm_stok_detay::btn_listeleClick()
{
    // An impossible date is refused at its box, never read as an open range.
    const std::optional<QDate> from = shell::typedinput::date(edt_islemtarihi1, m_messages);
    // Two levels of "no value" meet here. No result means the box was refused and the listing
    // stops; a result with an invalid date means an empty box, which limitOf() turns into no
    // limit. An empty first box with a filled second one therefore limits just the end of the
    // range.
    if (!from) return;
    const std::optional<QDate> to = shell::typedinput::date(edt_islemtarihi2, m_messages);
    if (!to) return;
    const auto query =
        StockMovementWindowService::filterQuery(MovementFilter{{m_session.ctx.aktifsirketkodu, currentStockCode(), {}},
                                                               cmb_islemturu->currentText(),
                                                               limitOf(*from),
                                                               limitOf(*to)});
    // Without a query the present list stays on screen.
    if (!query) return;
    guarded([&] {
        query->openIn(*m_list);
        m_list->fetchAll();
    });
}

void Tfrm_stok_detay::btn_yazdirClick()
{
    guarded([this] {
        Report report;
        // The report is built from the rows in m_list, so a filter in force applies to the print
        // as well. The layout file is looked up under the program folder.
        prepareMovementReport(report, QDir(m_session.ctx.programyolu).filePath(movementReportLayout()), *m_list);
        // The preview receives a pointer to the report, so the report is declared first and
        // outlives the window.
        ReportPreviewWindow window(report.prepare(), &report, m_messages, this);
        window.exec();
    });
}

void Tfrm_stok_detay::btn_araClick()
{
    // Moving to another row during an edit would separate the grid's current row from the record
    // in the panel.
    if (!m_locked) return;
    const std::optional<StockMovementPick> picked = pickStockMovement(m_session, m_messages, this);
    if (!picked) return;
    m_list->locate(QStringLiteral("KAYIT_NO"), picked->kayitNo);
}

// Fills the label in two steps, because one multi-argument arg() call takes at most nine texts.
// The first call replaces %1 to %9, and the second fills the remaining %10 to %14 in ascending
// order. The order of the arguments must therefore follow the numbering in the text, and a new
// figure in the middle means renumbering those after it.
void Tfrm_stok_detay::showStatistics()
{
    m_statistics = m_service.statistics({m_session.ctx.aktifsirketkodu, currentStockCode(), {}});
    // Prices and amounts as amounts; the quantities as the list shows them ("0,2353", not "0,24").
    const auto n = [](double v) {
        return displayformat::formatNumber(v, displayformat::kindPattern(displayformat::FieldKind::Amount));
    };
    const auto q = [](double v) {
        return displayformat::formatNumber(v, displayformat::kindPattern(displayformat::FieldKind::Quantity));
    };
    // The amounts are TL at each row's rate; a foreign row without a rate is
    // named beside its side's amount ("; kur yok: 10,00 USD"), never dropped unseen.
    lbl_istatistik->setText(
        QStringLiteral(
            "GİRİŞLER  En Yüksek %1  En Düşük %2  Ortalama %3  Miktarı %4  Tutar (TL) %5  Ort. A.İsk % %6\n"
            "ÇIKIŞLAR  En Yüksek %7  En Düşük %8  Ortalama %9  Miktarı %10  Tutar (TL) %11  Ort. S.İsk % %12\n"
            "Bakiye  Miktarı %13  Tutar (TL) %14")
            .arg(n(m_statistics.in.highestPrice), n(m_statistics.in.lowestPrice), n(m_statistics.in.averagePrice),
                 q(m_statistics.in.quantity), m_statistics.in.amountInTl().text(), n(m_statistics.in.averageDiscount),
                 n(m_statistics.out.highestPrice), n(m_statistics.out.lowestPrice), n(m_statistics.out.averagePrice))
            .arg(q(m_statistics.out.quantity), m_statistics.out.amountInTl().text(),
                 n(m_statistics.out.averageDiscount), q(m_statistics.quantityBalance()),
                 n(m_statistics.amountBalance())));
}

}  // namespace nor::stock
