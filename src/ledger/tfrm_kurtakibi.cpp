/*
 * Keeps the exchange rate table: it lists the rates, lets the user add, change and delete them by
 * hand, and imports the central bank's daily rates. Everything shown goes through list(), which
 * opens a statement in the window's dataset and remembers it in m_shown for the reports. New and
 * Change put a row into m_pending and open the panel; Save lays the boxes over that row, and
 * m_inserting decides whether it is stored as new or changed. While the panel is locked it follows
 * the list's current row, and while it is open it belongs to the user's typing.
 */
#include "tfrm_kurtakibi.h"

#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgerpickers.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "rateimport.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "tfrm_kur_ara2.h"
#include "transaction.h"
#include "urlopener.h"
#include "windowrules.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace nor::ledger {

namespace {

shell::ModuleWindowDefinition rateWindowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("kurlar");
    d.windowKey = QStringLiteral("kurtakibi");
    d.caption = QStringLiteral("Kurlar");
    return d;
}

QComboBox* combo(QWidget* parent, const QStringList& items, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

// Shows a stored text in a box. An editable box takes the text even when its list does not have
// it, so old or hand-typed values still appear; a box with a fixed list changes only when the text
// is found.
void setCombo(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    if (i >= 0) c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(text);
}

/// The rate window shows its buying and selling rates with four places, in
/// its boxes and in its list alike.
const QString kRatePattern = QStringLiteral("#,##0.0000");

// A missing rate gives an empty text, which keeps it apart from a rate of zero.
QString rateText(const std::optional<double>& v)
{
    return v ? displayformat::formatNumber(*v, kRatePattern) : QString();
}

}  // namespace

const QString Tfrm_kurtakibi::kRateListLayout = QStringLiteral("rp_KURLAR.frf");

const QString Tfrm_kurtakibi::kAskImport =
    QStringLiteral("Merkez Bankasına Bağlanıp Günlük Kurları Almak yada Güncellemek İstiyor musunuz ? ");

Tfrm_kurtakibi::Tfrm_kurtakibi(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, rateWindowDefinition(), parent),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_kurtakibi"));
    auto* row = new QHBoxLayout(panel);
    auto* form = new QFormLayout;
    edt_tarih = new QLineEdit(panel);
    edt_saat = new QLineEdit(panel);
    edt_saat->setMaximumWidth(70);
    makeTypedBox(edt_tarih);
    makeTypedBox(edt_saat, TypedBox::Time);
    auto* when = new QHBoxLayout;
    when->addWidget(edt_tarih);
    when->addWidget(edt_saat);
    auto* find = new QPushButton(QStringLiteral("..."), panel);
    find->setToolTip(QStringLiteral("Kur Arama"));
    find->setMaximumWidth(30);
    when->addWidget(find);
    form->addRow(QStringLiteral("Tarih"), when);
    cmb_aciklama = combo(panel, RateTable::sources(), true);
    form->addRow(QStringLiteral("Acıklama"), cmb_aciklama);
    cmb_birim = combo(panel, RateTable::currencies(), true);
    form->addRow(QStringLiteral("Birim"), cmb_birim);
    cmb_turu = combo(panel, RateTable::types(), false);
    form->addRow(QStringLiteral("Türü"), cmb_turu);
    edt_alis = new QLineEdit(panel);
    form->addRow(QStringLiteral("ALIŞ"), edt_alis);
    edt_satis = new QLineEdit(panel);
    form->addRow(QStringLiteral("SATIŞ"), edt_satis);
    row->addLayout(form, 1);

    // The central bank's buttons and the import settings stay usable while the panel is locked.
    auto* bank = new QGroupBox(QStringLiteral("Merkez Bankası"), this);
    auto* bl = new QFormLayout(bank);
    btn_kuraktar = new QPushButton(QStringLiteral("Merkez Bankasından Kurları Programa Aktar"), bank);
    btn_kuraktar->setObjectName(QStringLiteral("btn_kuraktar"));
    btn_dosyaindir = new QPushButton(QStringLiteral("Merkez Bankasından Kurları Dosya Olarak İndir"), bank);
    btn_dosyaindir->setObjectName(QStringLiteral("btn_dosyaindir"));
    bl->addRow(btn_kuraktar);
    bl->addRow(btn_dosyaindir);
    ComboBox1 = combo(bank, {QStringLiteral("DÖVİZ"), QStringLiteral("EFEKTİF")}, false);
    ComboBox2 = combo(bank, {QStringLiteral("ALIŞ"), QStringLiteral("SATIŞ")}, false);
    bl->addRow(QStringLiteral("Aktarma"), ComboBox1);
    bl->addRow(QStringLiteral("parametreleri"), ComboBox2);
    edt_kayitsayisi = new QLineEdit(bank);
    edt_kayitsayisi->setReadOnly(true);
    bl->addRow(QStringLiteral("Kayıt Sayısı"), edt_kayitsayisi);
    // The bank group goes in at index 2, the third place of the window's layout. The cast result
    // is used unchecked, so the base window's layout must remain a QBoxLayout.
    qobject_cast<QBoxLayout*>(layout())->insertWidget(2, bank);

    connect(btn_kuraktar, &QPushButton::clicked, this, [this] { btn_kuraktarClick(); });
    connect(btn_dosyaindir, &QPushButton::clicked, this, [this] { btn_dosyaindirClick(); });
    connect(find, &QPushButton::clicked, this, [this] { KurBul1Click(); });

    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    takeCommand(Arama1, [this] { KurBul1Click(); });

    // Follows the list only while the panel is locked. Without this test a change of the current
    // row during an edit would overwrite what the user has typed.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (frame().isLocked()) showRow();
    });
    QMenu* raporlar = menuBar->addMenu(QStringLiteral("Raporlar"));
    // Creates a report command with its shortcut. The action is also added to the window itself,
    // so the key works anywhere in the active window; an empty key sequence leaves the command to
    // the menu alone.
    const auto command = [this, raporlar](const QString& caption, const QKeySequence& key, auto slot) {
        QAction* a = raporlar->addAction(caption);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    command(QStringLiteral("Detaylı Arama"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DetayliArama1Click(); });
    command(QStringLiteral("Rapor"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Rapor1Click(); });
    command(QStringLiteral("Grafikli Rapor"), QKeySequence(), [this] { GrafikliRapor1Click(); });

    openAddress = [](const QString& address) { return shell::openWebAddress(address); };
    askSearch = [this] { return Tfrm_kur_ara2(this).ask(); };
    preview = [this](shell::LayoutPrint& print) {
        // exec() holds this call until the preview is closed, so the print it refers to stays
        // alive for as long as it is shown.
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    // Calls the window's own preview at print time instead of copying it now, so a preview put in
    // later also serves the prints made through m_outputs.
    m_outputs->preview = [this](shell::LayoutPrint& print) { preview(print); };
}

// Defined here because the header only declares ReportOutputs, and unique_ptr needs the full type
// to delete it.
Tfrm_kurtakibi::~Tfrm_kurtakibi() = default;

RateTable Tfrm_kurtakibi::table()
{
    return RateTable(session().db, session().db.defaultTransaction());
}

void Tfrm_kurtakibi::loadData()
{
    list(RateTable::all());
}

// Qt sends a show event each time the window is shown again, so m_asked limits the question to
// once per window. It is set before the timer starts, which keeps a second show from queuing a
// second question. Passing this as the timer's context drops the question if the window is
// destroyed first.
void Tfrm_kurtakibi::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    if (m_asked) return;
    m_asked = true;
    // Asked once the window stands on the screen.
    QTimer::singleShot(0, this, [this] {
        if (messages().question(kAskImport)) btn_kuraktarClick();
    });
}

// Replaces the listed rows. The dataset is closed and its old parameters are cleared before the
// new ones are set, so nothing of the previous statement carries over. Errors are reported inside,
// and callers get no result back.
void Tfrm_kurtakibi::list(const RateList& rows)
{
    runReportingErrors(messages(), [&] {
        Dataset& ds = dataset();
        ds.close();
        ds.setSql(rows.sql);
        ds.clearParams();
        ds.setParams(rows.params);
        // The hour column is a timestamp: it shows its time, the date has a column of its own.
        ds.setDisplayFormat(QStringLiteral("SAAT"), QStringLiteral("hh:nn"));
        ds.setDisplayFormat(QStringLiteral("ALISTUTARI"), kRatePattern);
        ds.setDisplayFormat(QStringLiteral("SATISTUTARI"), kRatePattern);
        ds.open();
        ds.fetchAll();
        // Reached only after the statement has opened and all its rows are fetched. If either step
        // throws, m_shown still holds the last statement that worked, and the reports keep using
        // that one.
        m_shown = rows;
        showColumns(grid, {{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                           {QStringLiteral("SAAT"), QStringLiteral("Saat")},
                           {QStringLiteral("DOVIZ_ACIKLAMASI"), QStringLiteral("Acıklama")},
                           {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("Birim")},
                           {QStringLiteral("DOVIZ_TURU"), QStringLiteral("Tür")},
                           {QStringLiteral("ALISTUTARI"), QStringLiteral("ALIŞ")},
                           {QStringLiteral("SATISTUTARI"), QStringLiteral("SATIŞ")}});
        // The count is complete because fetchAll() has already run.
        edt_kayitsayisi->setText(QString::number(ds.rowCount()));
        showRow();
    });
}

// Copies the current row into the boxes. With no open list or no current row the date, hour and
// rate boxes are emptied, while the three combo boxes keep what they show.
void Tfrm_kurtakibi::showRow()
{
    Dataset& ds = dataset();
    if (!ds.isOpen() || ds.currentRow() < 0) {
        for (QLineEdit* e : {edt_tarih, edt_saat, edt_alis, edt_satis}) e->clear();
        return;
    }
    const auto number = [&ds](const char* f) -> std::optional<double> {
        const QVariant v = ds.value(QString::fromLatin1(f));
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    edt_tarih->setText(displayformat::formatDate(ds.value(QStringLiteral("TARIH")).toDateTime().date()));
    edt_saat->setText(ds.value(QStringLiteral("SAAT")).toDateTime().toString(QStringLiteral("HH:mm")));
    setCombo(cmb_aciklama, ds.asString(QStringLiteral("DOVIZ_ACIKLAMASI")));
    setCombo(cmb_birim, ds.asString(QStringLiteral("DOVIZ_BIRIMI")));
    setCombo(cmb_turu, ds.asString(QStringLiteral("DOVIZ_TURU")));
    edt_alis->setText(rateText(number("ALISTUTARI")));
    edt_satis->setText(rateText(number("SATISTUTARI")));
}

// Starts from m_pending so that fields not read from a box, such as the row's key, survive the
// edit. Only the two rates can stop the reading; a date that does not parse goes on as an empty
// QDateTime.
std::optional<RateRow> Tfrm_kurtakibi::readPanel()
{
    RateRow r = m_pending;
    const shell::DateInput day = shell::DateInput::parse(edt_tarih->text());
    r.tarih = day.kind == shell::DateInput::Kind::Date ? QDateTime(day.date, QTime(0, 0)) : QDateTime();
    r.dovizAciklamasi = cmb_aciklama->currentText();
    r.dovizBirimi = cmb_birim->currentText();
    r.dovizTuru = cmb_turu->currentText();
    // Reads one rate box. Empty text is valid and means no rate, while text that is not a number
    // warns, puts the focus on the box and stops. The buying rate is read first, so with two bad
    // boxes the user gets one warning at a time.
    const auto number = [this](QLineEdit* e, const QString& caption, std::optional<double>& out) {
        const QString t = e->text().trimmed();
        if (t.isEmpty()) {
            out.reset();
            return true;
        }
        bool ok = false;
        const double v = displayformat::parseNumber(t, &ok);
        if (!ok) {
            messages().warning(QStringLiteral("%1 kutusundaki değer bir sayı değil: %2").arg(caption, t));
            e->setFocus();
            return false;
        }
        out = v;
        return true;
    };
    if (!number(edt_alis, QStringLiteral("ALIŞ"), r.alis) || !number(edt_satis, QStringLiteral("SATIŞ"), r.satis))
        return std::nullopt;
    return r;
}

// Opens the panel for a new row with the defaults of RateTable::newRow(). The rates stay empty and
// the focus goes to the buying rate, the first thing left to type.
bool Tfrm_kurtakibi::btn_yeniClick()
{
    m_pending = RateTable::newRow();
    m_inserting = true;
    frame().ekraniac();
    edt_tarih->setText(displayformat::formatDate(m_pending.tarih.date()));
    edt_saat->setText(m_pending.saat.toString(QStringLiteral("HH:mm")));
    setCombo(cmb_aciklama, m_pending.dovizAciklamasi);
    setCombo(cmb_birim, m_pending.dovizBirimi);
    setCombo(cmb_turu, m_pending.dovizTuru);
    edt_alis->clear();
    edt_satis->clear();
    edt_alis->setFocus();
    return true;
}

// Reads the row again from the table by its key instead of taking it from the list. If the table
// no longer returns it, the panel stays locked and the result is false.
bool Tfrm_kurtakibi::btn_degistirClick()
{
    Dataset& ds = dataset();
    if (ds.currentRow() < 0) return false;
    const std::optional<RateRow> r = table().row(static_cast<qint64>(ds.value(QStringLiteral("KAYIT_NO")).toDouble()));
    if (!r) return false;
    m_pending = *r;
    m_inserting = false;
    frame().ekraniac();
    return true;
}

// Saves the open panel. There are two ways to fail after the boxes are read: a reported error, or
// a refusal text from the table. In both the panel stays open with the typed values, so the user
// can correct them and save again.
bool Tfrm_kurtakibi::btn_kaydetClick()
{
    if (frame().isLocked()) {
        messages().warning(frame().texts().saveWhileLocked);
        return false;
    }
    std::optional<RateRow> r = readPanel();
    if (!r) return false;
    QString refusal;
    const bool ran = runReportingErrors(messages(), [&] {
        refusal = m_inserting ? table().saveNew(*r, frame().rights()) : table().saveChanged(*r, frame().rights());
    });
    if (!ran) return false;
    if (!refusal.isEmpty()) {
        messages().warning(refusal);
        return false;
    }
    frame().ekranikilitle();
    // The whole table is listed, because a list narrowed by a search might not contain the saved
    // row. The row is then found again by its key.
    list(RateTable::all());
    // The key is handed over as a double, matching how KAYIT_NO is read from the dataset elsewhere
    // in this window; whole numbers stay exact up to 2^53.
    dataset().locate(QStringLiteral("KAYIT_NO"), static_cast<double>(r->kayitNo));
    showRow();
    return true;
}

// Locks first, then repaints from the list, which drops what was typed. m_pending needs no
// clearing, since New and Change both overwrite it.
void Tfrm_kurtakibi::btn_iptalClick()
{
    frame().ekranikilitle();
    showRow();
}

// Deletes only from a locked panel, so a row cannot vanish while it is being edited. The key is
// taken before the removal, as listing again closes the dataset it comes from.
bool Tfrm_kurtakibi::btn_silClick()
{
    Dataset& ds = dataset();
    if (ds.currentRow() < 0 || !frame().isLocked()) return false;
    if (!messages().question(shell::RecordFrame::kDeleteQuestion)) return false;
    QString refusal;
    const qint64 key = static_cast<qint64>(ds.value(QStringLiteral("KAYIT_NO")).toDouble());
    if (!runReportingErrors(messages(), [&] { refusal = table().remove(key, frame().rights()); })) return false;
    if (!refusal.isEmpty()) {
        messages().warning(refusal);
        return false;
    }
    list(RateTable::all());
    return true;
}

// Any choice other than "EFEKTİF" imports the forex columns, and any other than "SATIŞ" uses the
// buying side. If the import throws, the list is left as it was. Otherwise the list is read again
// even when nothing was stored, and the message appears as information or as a warning
// accordingly.
bool Tfrm_kurtakibi::btn_kuraktarClick()
{
    shell::LoginContext& ctx = session().ctx;
    RateImportOptions options;
    options.columns =
        ComboBox1->currentText() == QStringLiteral("EFEKTİF") ? RateColumns::Banknote : RateColumns::Forex;
    options.contextRate = ComboBox2->currentText() == QStringLiteral("SATIŞ") ? RateSide::Selling : RateSide::Buying;
    RateImportResult result;
    const bool ran = runReportingErrors(messages(), [&] {
        Database& db = session().db;
        Transaction& tr = db.defaultTransaction();
        // The import works inside the default transaction, which therefore has to be active before
        // run() starts.
        tr.ensureActive();
        result = RateImport(db, tr).run(RateImport::pageAddress(ctx.programyolu),
                                        RateImport::localCopy(ctx.programyolu), ctx, options);
    });
    if (!ran) return false;
    if (result.stored())
        messages().information(result.message());
    else
        messages().warning(result.message());
    list(RateTable::all());
    return result.stored();
}

bool Tfrm_kurtakibi::btn_dosyaindirClick()
{
    return openAddress(RateImport::pageAddress(session().ctx.programyolu));
}

// Ignored during an edit, since listing again would repaint the panel over the typed values. All
// rows are listed before the key is looked up, because the present list may come from a search
// that leaves the chosen row out.
void Tfrm_kurtakibi::KurBul1Click()
{
    if (!frame().isLocked()) return;
    const std::optional<qint64> key = pickRate(session(), messages(), this);
    if (!key) return;
    list(RateTable::all());
    dataset().locate(QStringLiteral("KAYIT_NO"), static_cast<double>(*key));
    showRow();
}

// The search is checked before anything is listed, so a cancelled window or a faulty condition
// leaves the old list standing.
bool Tfrm_kurtakibi::DetayliArama1Click()
{
    const std::optional<RateSearch> search = askSearch ? askSearch() : std::nullopt;
    if (!search) return false;
    QString problem;
    const RateList rows = RateTable::search(*search, &problem);
    if (!problem.isEmpty()) {
        messages().warning(problem);
        return false;
    }
    list(rows);
    Dataset& ds = dataset();
    // Rows count from 0, so 12 rows make row 11 current; an empty list is skipped.
    if (ds.rowCount() > 0) ds.setCurrentRow(ds.rowCount() - 1);
    showRow();
    return true;
}

// The chosen layout prints from m_shown, so a detailed search also narrows the report.
bool Tfrm_kurtakibi::Rapor1Click()
{
    if (!frame().require(shell::Right::RAPOR)) return false;
    return m_outputs->rapor({m_shown.sql, m_shown.params});
}

bool Tfrm_kurtakibi::GrafikliRapor1Click()
{
    // Empty until a list has opened successfully, so there would be nothing to print.
    if (m_shown.sql.isEmpty()) return false;
    return m_outputs->printLayout(kRateListLayout, {m_shown.sql, m_shown.params});
}

}  // namespace nor::ledger
