/*
 * Runs the voucher entry window: it builds the widgets and turns menu, button and grid events into
 * calls on `m_entry`, which does the voucher work on the dataset `m_lines`. The panel and its grid
 * show that same dataset, so handlers that load other lines call `panel->listChanged()`
 * afterwards. Most work runs inside `runReportingErrors`, and a handler's result keeps its
 * starting value when an error is reported. Rights and settings arrive with the first show, not
 * with construction. Pickers, prompts and the preview are replaceable function members, which the
 * constructor fills with the real dialogs.
 */
#include "tfrm_gmuhasebe1.h"

#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "frameparameters.h"
#include "ledgerpickers.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "quickmenu.h"
#include "quickreports.h"
#include "report.h"
#include "reportdocument.h"
#include "reportpreviewwindow.h"
#include "requests/ledgerrequests.h"
#include "rights.h"
#include "tfrm_farkliolan.h"
#include "tjxdbedit.h"
#include "transaction.h"
#include "typedinput.h"
#include "vouchererror.h"
#include "voucherlinepanel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::ledger {

const QString Tfrm_gmuhasebe1::kEmptyList =
    QStringLiteral("< Yeni Fiş için YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");

namespace {

// `FormShow` looks up the configured voucher kind among these texts, so a changed spelling here
// would stop a stored setting from being found.
const QStringList& voucherKinds()
{
    static const QStringList kinds{QStringLiteral("MAHSUP"), QStringLiteral("TAHSİL"), QStringLiteral("TEDİYE"),
                                   QStringLiteral("ACILIS"), QStringLiteral("KAPANIS")};
    return kinds;
}

// The button is created without a parent; adding it to a layout that already belongs to a group
// box gives it one. The id is what `btn_yeniClick` and `quickVoucher` read back through
// `checkedId()`, so captions may change but ids may not.
QRadioButton* radio(QButtonGroup* group, QHBoxLayout* row, const QString& caption, int id)
{
    auto* b = new QRadioButton(caption);
    group->addButton(b, id);
    row->addWidget(b);
    return b;
}

}  // namespace

Tfrm_gmuhasebe1::Tfrm_gmuhasebe1(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_gmuhasebe1"));
    setWindowTitle(QStringLiteral("Genel Muhasebe"));
    m_lines = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    // Comes after `m_lines` because the entry logic is given a reference to that dataset.
    m_entry = std::make_unique<VoucherEntry>(*m_lines, messages, session.ctx.aktifsirketkodu, session.ctx.kullaniciadi);

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    // Takes any callable as the slot; an empty key, written `{}`, leaves the command without a
    // shortcut.
    const auto add = [this](QMenu* m, const QString& text, const QKeySequence& key, auto slot) {
        return addCommand(this, m, text, key, slot);
    };
    QMenu* kayit = menu->addMenu(QStringLiteral("Kayıt"));
    add(kayit, QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2), [this] { btn_yeniClick(); });
    add(kayit, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F5), [this] { btn_kaydetClick(); });
    add(kayit, QStringLiteral("Değiştir"), {}, [this] { btn_degistirClick(); });
    add(kayit, QStringLiteral("İptal"), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    add(kayit, QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    add(kayit, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });
    QMenu* ara = menu->addMenu(QStringLiteral("Ara"));
    add(ara, QStringLiteral("Muhasebe Fişi Ara"), QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { MuhasebeFiiAra1Click(); });
    // Called through a lambda without arguments, so the search column takes its declared default.
    add(ara, QStringLiteral("Muhasebe Kodu Ara"), QKeySequence(Qt::Key_F10), [this] { MuhasebeKoduAra1Click(); });
    QMenu* islemler = menu->addMenu(QStringLiteral("İşlemler"));
    add(islemler, QStringLiteral("Fişi Komple Sil"), {}, [this] { FiiKompleSil1Click(); });
    add(islemler, QStringLiteral("Hesap Plan"), {}, [this] { HesapPlan1Click(); });
    add(islemler, QStringLiteral("Hesap Kodu ve Adı Boş Olan Kayıtları Sil"), {}, [this] { HesapKoduveAdBo1Click(); });
    add(islemler, QStringLiteral("Ekran Parametrelerini Yükle"), {}, [this] { EkranParametreleriniYkle1Click(); });
    add(islemler, QStringLiteral("Excele Aktar"), {}, [this] { ExceleAktar1Click(); });
    QMenu* raporlar = menu->addMenu(QStringLiteral("Raporlar"));
    add(raporlar, QStringLiteral("Muhasebe Raporları"), {}, [this] { MuhasebeRaporlar1Click(); });
    add(raporlar, QStringLiteral("Hesap Ekstresi"), QKeySequence(Qt::Key_F7), [this] { HesapEkstresi1Click(); });

    // Toolbar.
    auto* tools = new QHBoxLayout;
    const auto button = [this, tools](const QString& caption, const char* name, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, and Enter in a field would then press one of
        // them. With this off, Enter in `Edit1` runs only the search connected to `returnPressed`.
        b->setAutoDefault(false);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(QStringLiteral("Kopyasını Oluştur"), "btn_kopya", [this] { KopyasnOlutur1Click(); });
    button(QStringLiteral("Kaydet"), "btn_kaydet", [this] { btn_kaydetClick(); });
    button(QStringLiteral("Yeni"), "btn_yeni", [this] { btn_yeniClick(); });
    button(QStringLiteral("Sil"), "btn_sil", [this] { btn_silClick(); });
    button(QStringLiteral("İptal"), "btn_iptal", [this] { btn_iptalClick(); });
    button(QStringLiteral("Değiştir"), "btn_degistir", [this] { btn_degistirClick(); });
    cmb_hizlimenu = new QComboBox(this);
    cmb_hizlimenu->setObjectName(QStringLiteral("cmb_hizlimenu"));
    // Being editable lets the box show the caption "Hızlı Menu" even if it is not one of the
    // items; a fixed list would ignore such a text.
    cmb_hizlimenu->setEditable(true);
    cmb_hizlimenu->addItems(shell::QuickMenu::listItems());
    cmb_hizlimenu->setCurrentText(QStringLiteral("Hızlı Menu"));
    tools->addWidget(cmb_hizlimenu);
    // `textActivated` fires on the user's choice only, so setting the caption from code opens
    // nothing.
    connect(cmb_hizlimenu, &QComboBox::textActivated, this, [this](const QString& key) {
        // `openQuickMenu` is supplied by whoever opens the window; without it a choice has no
        // effect.
        if (openQuickMenu && !key.trimmed().isEmpty()) openQuickMenu(key);
    });
    button(QStringLiteral("Fiş Kaydı Arama  Ctrl+F"), "btn_fisara", [this] { MuhasebeFiiAra1Click(); });
    button(QStringLiteral("Yazdır"), "btn_yazdir", [this] { btn_yazdirClick(); });
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(120);
    tools->addWidget(Edit1);
    button(QStringLiteral("Bul"), "btn_bul", [this] { btn_bulClick(); })->setToolTip(QStringLiteral("Yevmiye Fiş Bul"));
    button(QStringLiteral("Hepsini Getir"), "btn_hepsini", [this] {
        btn_hepsiniClick();
    })->setToolTip(QStringLiteral("Tüm Fişleri Getir"));
    button(QStringLiteral("Hesap Planı"), "btn_hesapplani", [this] { HesapPlan1Click(); });
    tools->addStretch();
    layout->addLayout(tools);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { btn_bulClick(); });

    // Top bar of new lines.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("FİŞ TARİHİ"), this));
    edt_tarih = new QLineEdit(displayformat::formatDate(QDate::currentDate()), this);
    edt_tarih->setObjectName(QStringLiteral("edt_tarih"));
    edt_tarih->setMaximumWidth(100);
    top->addWidget(edt_tarih);
    top->addWidget(new QLabel(QStringLiteral("FİŞ TÜRÜ"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(voucherKinds());
    top->addWidget(ComboBox1);
    top->addWidget(new QLabel(QStringLiteral("YEVMİYE NO"), this));
    EDT_yevmiyeno = new QLineEdit(this);
    EDT_yevmiyeno->setObjectName(QStringLiteral("EDT_yevmiyeno"));
    EDT_yevmiyeno->setMaximumWidth(120);
    top->addWidget(EDT_yevmiyeno);
    auto* next = new QPushButton(QStringLiteral("Yeni Yevmiye No Ver"), this);
    next->setObjectName(QStringLiteral("btn_yeniyevmiye"));
    next->setToolTip(QStringLiteral("Yeni Fiş No Oluştur"));
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, [this] { btn_yeniyevmiyeClick(); });
    top->addWidget(next);
    auto* quick = new QGroupBox(QStringLiteral("Hızlı Fiş"), this);
    auto* ql = new QHBoxLayout(quick);
    RadioGroup1 = new QButtonGroup(this);
    radio(RadioGroup1, ql, QStringLiteral("Satış Fat."), 0);
    radio(RadioGroup1, ql, QStringLiteral("Alım Fat."), 1);
    // Id 2 is checked from the start, so "Yeni" adds an ordinary line until the user picks a quick
    // voucher.
    radio(RadioGroup1, ql, QStringLiteral("Boş"), 2)->setChecked(true);
    top->addWidget(quick);
    auto* payment = new QGroupBox(QStringLiteral("Ödeme"), this);
    auto* pl = new QHBoxLayout(payment);
    RadioGroup2 = new QButtonGroup(this);
    radio(RadioGroup2, pl, QStringLiteral("Kasa"), 0);
    radio(RadioGroup2, pl, QStringLiteral("Banka"), 1);
    radio(RadioGroup2, pl, QStringLiteral("Boş"), 2)->setChecked(true);
    top->addWidget(payment);
    top->addStretch();
    // The close button stands at the end of this row: the tool row has no
    // room left for it within the screen.
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btn_kapat"));
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, [this] { close(); });
    top->addWidget(kapat, 0, Qt::AlignTop);
    layout->addLayout(top);

    // The current line and the loaded lines.
    panel = new VoucherLinePanel(
        *m_lines, *m_entry, messages, [this] { return topBar(); }, this);
    // Whatever stored the line, the top bar shows the journal number it was given.
    connect(m_lines.get(), &Dataset::stateChanged, this, [this](Dataset::State state) {
        // Browse tells only that no edit is under way, not what ended it. The call may therefore
        // come more often than lines are stored, which does no harm because `showOpenJournal`
        // fills an empty box only.
        if (state == Dataset::State::Browse) showOpenJournal();
    });
    layout->addWidget(panel, 1);
    DBEdit1 = panel->DBEdit1;
    grid = panel->grid;
    panel->grid->setEmptyText(kEmptyList);
    // The list's pop-up: the source document, the selected lines, the related voucher.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt builds the pop-up from the grid's own actions, so adding an action below
    // is enough to list it.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto popup = [this](const QString& caption, auto slot) {
        auto* a = new QAction(caption, grid);
        connect(a, &QAction::triggered, this, slot);
        grid->addAction(a);
    };
    popup(QStringLiteral("Ön Muhasebe Kaydını Getir"), [this] { OnMuhasebeKaydiniGetir1Click(); });
    popup(QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    popup(QStringLiteral("İlgili Muhasebe Fişini Getir"), [this] { IlgiliMuhasebeFisiniGetir1Click(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { OnMuhasebeKaydiniGetir1Click(); });

    pickAccount = [this](const QString& column) { return pickLedgerAccount(m_session, m_messages, this, column); };
    // The panel goes through the window's member at the moment of the call instead of holding a
    // copy, so a picker replaced later on the window also serves the panel.
    panel->pickAccount = [this](const QString& column) { return pickAccount(column); };
    panel->loadPickLists(session.ctx.programyolu);
    panel->pickDistinctValue = [this](const QString& table, const QString& column) {
        return shell::pickDistinctValue(m_session, m_messages, this, table, column);
    };
    pickLine = [this] { return pickVoucherLine(m_session, m_messages, this); };
    // An empty optional means cancelled and nothing else; `quickVoucher` relies on this to tell a
    // cancel from a zero total.
    askTotal = [this]() -> std::optional<double> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QuickVoucher::kTotalCaption, kInputLabel, QLineEdit::Normal,
                                                QuickVoucher::kTotalPreset, &ok);
        if (!ok) return std::nullopt;
        // An empty answer is a zero total.
        return shell::typedinput::number(t, m_messages);
    };
    // The preview window keeps a pointer to the report, which is a local of `btn_yazdirClick`.
    // `exec()` blocks until the window is closed, so the report outlives it; a replacement must
    // also be done with the report before it returns.
    preview = [this](Report& report) {
        ReportPreviewWindow window(report.prepare(), &report, m_messages, this);
        window.exec();
    };
    workbookOpener = ExportWorkbook::desktopOpener();
    resize(1200, 700);
}

// Defined here, after the includes, because `std::unique_ptr` needs the complete type of what it
// deletes.
Tfrm_gmuhasebe1::~Tfrm_gmuhasebe1() = default;

// Qt sends this on each show, also after the window was hidden; `FormShow` itself sees to it that
// its work is done once.
void Tfrm_gmuhasebe1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_gmuhasebe1::closeEvent(QCloseEvent* event)
{
    // Starts as true, so if `mayLeave` ends in a reported error the assignment is skipped and the
    // window still closes rather than trapping the user.
    bool leave = true;
    runReportingErrors(m_messages, [&] { leave = m_entry->mayLeave(); });
    if (!leave) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape ends a dialog through `reject()` without a close event, so the question has to be asked
// here as well. `QDialog::closeEvent` in turn calls `reject()` on a visible dialog, so one closing
// can ask `mayLeave` twice; it must be able to bear that.
void Tfrm_gmuhasebe1::reject()
{
    bool leave = true;
    runReportingErrors(m_messages, [&] { leave = m_entry->mayLeave(); });
    if (leave) QDialog::reject();
}

void Tfrm_gmuhasebe1::showOpenJournal()
{
    // A number already in the box is kept, whether typed or given. Once filled, `topBar()` passes
    // the number on with the next line, so lines entered one after another carry the same journal
    // number.
    if (EDT_yevmiyeno->text().trimmed().isEmpty() && !m_entry->openJournal().isEmpty())
        EDT_yevmiyeno->setText(m_entry->openJournal());
}

void Tfrm_gmuhasebe1::FormShow()
{
    // A second run would reset the date and the voucher kind the user has chosen and search for
    // `startVoucher` again.
    if (m_shown) return;
    m_shown = true;
    // Rights go to `m_entry` before the settings are read. If either load fails, the error is
    // reported and the steps below carry on with the settings `m_entry` already has.
    runReportingErrors(m_messages, [this] {
        Transaction& tr = m_session.db.defaultTransaction();
        m_rights = shell::RightsService(m_session.db, tr).load(m_session.ctx, VoucherEntrySettings::kWindowKey);
        m_entry->setRights(m_rights);
        const QStringList values = shell::WindowParameters(m_session.db, tr)
                                       .load(VoucherEntrySettings::kWindowKey, VoucherEntrySettings::kCount);
        m_entry->setSettings(VoucherEntrySettings::fromParameters(values));
    });
    const VoucherEntrySettings& s = m_entry->settings();
    edt_tarih->setText(displayformat::formatDate(QDate::currentDate()));
    // When old dates are not allowed the field is locked on today's date, set just above, and each
    // new line takes it from there.
    edt_tarih->setReadOnly(!s.oldDatesAllowed);
    const int kind = ComboBox1->findText(s.fisTuru);
    // A configured kind that is not in the list gives -1 and leaves the current choice alone.
    if (kind >= 0) ComboBox1->setCurrentIndex(kind);
    setWindowTitle(QStringLiteral("Genel Muhasebe   ŞİRKET : ") + m_session.ctx.aktifsirketkodu);
    // The opener must set `startVoucher` before the window is first shown. It goes through the
    // search box, so it is found in the same way as a number the user types.
    if (!startVoucher.trimmed().isEmpty()) {
        Edit1->setText(startVoucher.trimmed());
        btn_bulClick();
    }
}

VoucherTopBar Tfrm_gmuhasebe1::topBar() const
{
    VoucherTopBar t;
    const shell::DateInput d = shell::DateInput::parse(edt_tarih->text());
    // A date that is empty or cannot be read falls back to today without a message, so `m_entry`
    // is handed a usable date in either case.
    t.date = d.kind == shell::DateInput::Kind::Date ? d.date : QDate::currentDate();
    t.kind = ComboBox1->currentText();
    t.yevmiyeno = EDT_yevmiyeno->text().trimmed();
    return t;
}

// Guards the commands that this window carries out itself. Saving, changing and deleting do not
// call it, as `m_entry` was given the same rights in `FormShow`. An empty refusal selects the
// general message.
bool Tfrm_gmuhasebe1::require(shell::Right right, const QString& refusal)
{
    if (m_rights.has(right)) return true;
    m_messages.warning(refusal.isEmpty() ? VoucherEntry::kNotAuthorised : refusal);
    return false;
}

void Tfrm_gmuhasebe1::locateKey(qint64 key)
{
    // The key is passed as a double, which holds whole numbers exactly up to 2^53, about 9
    // quadrillion. With no open list nothing happens.
    if (m_lines->isOpen()) m_lines->locate(QStringLiteral("KAYITNO"), static_cast<double>(key));
}

bool Tfrm_gmuhasebe1::btn_yeniClick()
{
    // Ids 0 and 1 write a whole quick voucher; id 2, or -1 when nothing is checked, falls through
    // to a plain new line.
    switch (RadioGroup1->checkedId()) {
        case 0:
            return quickVoucher(QuickVoucher::Kind::Sales);
        case 1:
            return quickVoucher(QuickVoucher::Kind::Purchase);
        default:
            break;
    }
    bool added = false;
    runReportingErrors(m_messages, [&] {
        added = m_entry->newLine(topBar());
        panel->listChanged();
    });
    // The cursor moves to the line's first field only if a line was added; after a refusal it
    // stays where it was.
    if (added) DBEdit1->setFocus();
    return added;
}

// Right, counter account and total are settled in this order before anything is written, so a
// refusal or a cancel at any of them returns false and leaves the books as they were.
bool Tfrm_gmuhasebe1::quickVoucher(QuickVoucher::Kind kind)
{
    if (!require(shell::Right::YENIKAYIT)) return false;
    const std::optional<ChartAccount> account = pickAccount(m_entry->settings().accountSearchColumn);
    if (!account) return false;
    // A cancelled total box writes nothing: a voucher of zero amounts is never what the user asked for.
    const std::optional<double> total = askTotal();
    if (!total) return false;
    QuickVoucher::Input in;
    in.kind = kind;
    // Id 0 is cash and id 1 is bank; id 2 and "nothing checked" both mean no payment.
    in.payment = RadioGroup2->checkedId() == 0   ? QuickVoucher::Payment::Cash
                 : RadioGroup2->checkedId() == 1 ? QuickVoucher::Payment::Bank
                                                 : QuickVoucher::Payment::None;
    in.counterAccount = account->muhasebekodu;
    in.total = *total;
    in.top = topBar();
    PostedVoucher posted;
    try {
        // Errors leave in two ways. Those that `runReportingErrors` handles have been shown
        // already, and it returns false; a `VoucherError` passes through it and is shown as a
        // warning by the catch below.
        const bool ran = runReportingErrors(m_messages, [&] {
            posted = QuickVoucher(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                  m_session.ctx.kullaniciadi, m_entry->settings())
                         .write(in);
        });
        if (!ran) return false;
    } catch (const VoucherError& e) {
        m_messages.warning(e.message());
        return false;
    }
    // The number goes into both boxes: this one so that further lines join the new voucher,
    // `Edit1` so that the search below loads it.
    EDT_yevmiyeno->setText(posted.yevmiyeno);
    Edit1->setText(posted.yevmiyeno);
    btn_bulClick();
    // The voucher is written by now, so the result is true even if loading it into the list
    // reported an error.
    return true;
}

bool Tfrm_gmuhasebe1::btn_kaydetClick()
{
    // F5 leaves the cursor in its field, so the text being typed may not have reached the dataset
    // yet. The panel hands it over first; after `save` it would be too late for this line.
    panel->takeTyped();
    bool saved = false;
    runReportingErrors(m_messages, [&] { saved = m_entry->save(topBar()); });
    return saved;
}

bool Tfrm_gmuhasebe1::btn_degistirClick()
{
    // False covers both a refusal by `m_entry` and a reported error; the delete and copy handlers
    // below work the same way.
    bool changed = false;
    runReportingErrors(m_messages, [&] { changed = m_entry->change(); });
    return changed;
}

void Tfrm_gmuhasebe1::btn_iptalClick()
{
    runReportingErrors(m_messages, [&] { m_entry->cancel(); });
    // Stands outside the guarded call so that the fields are reset even when `cancel` reports an
    // error.
    panel->resetFields();
}

bool Tfrm_gmuhasebe1::btn_silClick()
{
    bool removed = false;
    runReportingErrors(m_messages, [&] { removed = m_entry->removeLine(); });
    return removed;
}

bool Tfrm_gmuhasebe1::FiiKompleSil1Click()
{
    bool removed = false;
    runReportingErrors(m_messages, [&] { removed = m_entry->removeVoucher(); });
    return removed;
}

bool Tfrm_gmuhasebe1::KopyasnOlutur1Click()
{
    bool copied = false;
    runReportingErrors(m_messages, [&] { copied = m_entry->copyLine(topBar()); });
    return copied;
}

void Tfrm_gmuhasebe1::btn_bulClick()
{
    runReportingErrors(m_messages, [&] {
        m_entry->find(Edit1->text().trimmed());
        // Brings in the rest of the voucher's lines before the panel is told of the new list, so
        // the panel sees the voucher whole.
        m_lines->fetchAll();
        panel->listChanged();
    });
}

void Tfrm_gmuhasebe1::btn_hepsiniClick()
{
    runReportingErrors(m_messages, [&] {
        // Unlike `btn_bulClick` this does not fetch the rest of the rows; `btn_yazdirClick` does
        // so itself before it prints.
        m_entry->findAll();
        panel->listChanged();
    });
}

void Tfrm_gmuhasebe1::btn_yeniyevmiyeClick()
{
    runReportingErrors(m_messages, [&] {
        const QString number = m_entry->nextJournalNumber();
        // An empty answer leaves the number in the box as it was instead of wiping it.
        if (!number.isEmpty()) EDT_yevmiyeno->setText(number);
    });
}

void Tfrm_gmuhasebe1::MuhasebeFiiAra1Click()
{
    const std::optional<qint64> key = pickLine();
    if (!key) return;
    // `locate` is tried only on an open list. If it finds the line, just the current row moves and
    // the loaded list stays; a closed list or a line outside it leads to loading.
    if (!m_lines->isOpen() || !m_lines->locate(QStringLiteral("KAYITNO"), static_cast<double>(*key))) {
        // The chosen line is not among the loaded ones: its voucher is loaded.
        runReportingErrors(m_messages, [&] {
            m_entry->findSelected({*key});
            panel->listChanged();
        });
    }
}

void Tfrm_gmuhasebe1::MuhasebeKoduAra1Click(const QString& searchColumn)
{
    panel->pickFor(searchColumn);
}

bool Tfrm_gmuhasebe1::HesapKoduveAdBo1Click()
{
    bool removed = false;
    runReportingErrors(m_messages, [&] { removed = m_entry->deleteEmptyLines(); });
    return removed;
}

bool Tfrm_gmuhasebe1::EkranParametreleriniYkle1Click()
{
    if (!require(shell::Right::EKISLEMYAP)) return false;
    bool seeded = false;
    runReportingErrors(m_messages, [&] {
        // This stores the default parameters but does not pass them to `m_entry`, which gets its
        // settings in `FormShow`. The window at hand therefore goes on with the settings it has.
        seeded = shell::WindowParameters(m_session.db, m_session.db.defaultTransaction())
                     .seed(VoucherEntrySettings::kWindowKey, VoucherEntrySettings::defaults(), m_messages);
    });
    return seeded;
}

bool Tfrm_gmuhasebe1::HesapPlan1Click()
{
    if (!require(shell::Right::EKISLEMYAP)) return false;
    openWindow(ChartOfAccountsRequest{});
    return true;
}

bool Tfrm_gmuhasebe1::MuhasebeRaporlar1Click()
{
    if (!require(shell::Right::RAPOR)) return false;
    openWindow(SubsidiaryLedgerRequest{});
    return true;
}

bool Tfrm_gmuhasebe1::HesapEkstresi1Click()
{
    if (!require(shell::Right::EKVERIGIR, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz..(Yetki:EkVeriGir)")))
        return false;
    // With a closed list or no current row the code is empty, and the statement window is still
    // asked for, without an account.
    const QString code =
        m_lines->isOpen() && m_lines->currentRow() >= 0 ? m_lines->asString(QStringLiteral("HESAPKODU")) : QString();
    StatementRequest statement;
    statement.hesapkodu = code;
    openWindow(statement);
    return true;
}

bool Tfrm_gmuhasebe1::btn_yazdirClick()
{
    if (!require(shell::Right::RAPOR)) return false;
    if (!m_lines->isOpen()) return false;
    return runReportingErrors(m_messages, [&] {
        Report report;
        // Loaded before the rows are fetched, so a layout that cannot be read is reported without
        // waiting for the whole list.
        report.load(shell::QuickReports::layoutPath(m_session.ctx.programyolu, QStringLiteral("gmuhasebefisi1.frf")));
        m_lines->fetchAll();
        // The name ties the rows to the layout: it must be the dataset name used in
        // "gmuhasebefisi1.frf". All rows are fetched first, so the print is not limited to those
        // scrolled into view.
        report.setDataset(QStringLiteral("frDBDataSet1"), *m_lines);
        preview(report);
    });
}

bool Tfrm_gmuhasebe1::OnMuhasebeKaydiniGetir1Click()
{
    Dataset& l = *m_lines;
    // A line under edit is refused, since its document fields may not be what is stored.
    if (!l.isOpen() || l.currentRow() < 0 || l.state() != Dataset::State::Browse) return false;
    const std::optional<VoucherSource> source =
        voucherSource(l.asString(QStringLiteral("EVRAKTURU")),
                      static_cast<qint64>(l.value(QStringLiteral("EVRAKKAYITNO")).toDouble()),
                      l.asString(QStringLiteral("HESAPKODU")));
    // Returns false without a message when the line leads to no source document or the opener has
    // set no handler for it.
    if (!source || !openSourceDocument) return false;
    openSourceDocument(*source);
    return true;
}

void Tfrm_gmuhasebe1::SecilenleriGetir1Click()
{
    Dataset& l = *m_lines;
    if (!l.isOpen() || l.state() != Dataset::State::Browse) return;
    const int column = l.fieldIndex(QStringLiteral("KAYITNO"));
    // The keys are collected before the reload, because `findSelected` replaces the rows that the
    // selected indexes point to. Rows 2 and 5 holding keys 118 and 240 give the list 118, 240.
    QList<qint64> keys;
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        keys << static_cast<qint64>(l.value(row.row(), column).toDouble());
    // Without a selection the loaded list is left as it is rather than replaced by an empty one.
    if (keys.isEmpty()) return;
    runReportingErrors(m_messages, [&] {
        m_entry->findSelected(keys);
        panel->listChanged();
    });
}

void Tfrm_gmuhasebe1::IlgiliMuhasebeFisiniGetir1Click()
{
    // The related voucher is looked up from the loaded list, so the list must be open and no line
    // under edit.
    if (!m_lines->isOpen() || m_lines->state() != Dataset::State::Browse) return;
    runReportingErrors(m_messages, [&] {
        m_entry->findRelated();
        panel->listChanged();
    });
}

// Returns the file written, or an empty text when the right is missing, the list is closed or
// under edit, or the export reported an error.
QString Tfrm_gmuhasebe1::ExceleAktar1Click()
{
    if (!require(shell::Right::VERIVER)) return {};
    if (!m_lines->isOpen() || m_lines->state() != Dataset::State::Browse) return {};
    QString file;
    runReportingErrors(m_messages, [&] {
        // The window title is passed along as the title; after the first show it carries the
        // company code that `FormShow` added.
        file = ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(*m_lines), windowTitle());
    });
    return file;
}

}  // namespace nor::ledger
