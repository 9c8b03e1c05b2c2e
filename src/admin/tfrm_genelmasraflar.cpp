/*
 * Lists the company's general expenses in a table and edits one at a time in a panel of boxes.
 * reload() fetches the rows into m_rows, draws the table and sets m_current; showRow() fills the
 * panel from a row and readPanel() reads it back. While the record is locked, moving in the table
 * changes the panel. While it is open, m_edit holds the row as it was at the start, and kurcarp()
 * and saveRecord() lay the boxes over a copy of it. loadData() must read the settings before the
 * first reload(), because listFilter() depends on them.
 */
#include "tfrm_genelmasraflar.h"
#include "figurecell.h"

#include "accountpicker.h"
#include "attachmentsservice.h"
#include "cashbankpickers.h"
#include "database.h"
#include "displayformat.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "messages.h"
#include "notesservice.h"
#include "recordframe.h"
#include "sharedcommands.h"
#include "transaction.h"
#include "typeddate.h"
#include "windowbutton.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace nor::admin {

const QString Tfrm_genelmasraflar::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.");
const QString Tfrm_genelmasraflar::kLockedRow = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Masraf Modülünde Tam Yetki Sahibi Yetkilidir.");
// Handed to the base window through windowDefinition(), as the text for a save tried while the
// record is locked.
const QString Tfrm_genelmasraflar::kWhileLocked =
    QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
const QString Tfrm_genelmasraflar::kSaveFirst = QStringLiteral("Öncelikle Bilgileri Kaydedin");
const QString Tfrm_genelmasraflar::kCopyFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.");
const QString Tfrm_genelmasraflar::kAccountPickerCaption = QStringLiteral("MASRAF   CARİSİ");

namespace {

// Grouped thousands and exactly two decimals. The amounts and rates of the table and the panel are
// written with it, and readPanel() parses the same text back.
const QString kNumberFormat = QStringLiteral("#,##0.00");

QString numberExpenseWindow(double v)
{
    return displayformat::formatNumber(v, kNumberFormat);
}

/// An equivalent as the window shows it: its figure, or "kur yok" where the rate it needs is missing.
QString equivalentExpenseWindow(const std::optional<double>& v)
{
    return GeneralExpenses::equivalentText(v, kNumberFormat);
}

QVariant equivalentValue(const std::optional<double>& v)
{
    // An invalid variant makes reload() store no raw value and leave the cell unaligned as a
    // figure; a 0.0 here would pass for a real amount in the export.
    return v ? QVariant(*v) : QVariant();
}

/// A rate box of a row without that rate stays empty, for the rate to be typed.
QString rateExpenseWindow(double rate)
{
    // Zero or below counts as no rate, and readPanel() turns the empty box back into 0.0.
    return rate > 0.0 ? numberExpenseWindow(rate) : QString();
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_genelmasraflar::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = ExpenseSettings::kWindowKey;
    d.windowKey = ExpenseSettings::kWindowKey;
    d.caption = QStringLiteral("MASRAFLAR");
    // The order is part of the contract: loadData() reads the parameters by number, from 1 to
    // ExpenseSettings::kCount, and fromValues() takes them as a plain list. Moving an entry would
    // put its value under another setting.
    d.parameters = {{QStringLiteral("parabirimi"), QStringLiteral("TL"), {}},
                    {QStringLiteral("Oto Ödeme Metni"), QStringLiteral("ACIK"), {}},
                    {QStringLiteral("ekran max"), QStringLiteral("E"), {}},
                    {QStringLiteral("Masraf Türü"), QStringLiteral("GENEL"), {}},
                    {QStringLiteral("Arama Alanı"), QStringLiteral("CARIUNVAN"), {}},
                    {QStringLiteral("Pozisyon No Uyarısı"), QStringLiteral("H"), {}},
                    {QStringLiteral("CH Atsınmı"), QStringLiteral("H"), {}},
                    {QStringLiteral("Ödeme İşlesin mi"), QStringLiteral("H"), {}},
                    {QStringLiteral("Oto Modul Adı"), {}, {}},
                    {QStringLiteral("Acıklama Zorunlumu"), QStringLiteral("H"), {}},
                    {QStringLiteral("Toplu Atma C.Kod"), {}, {}},
                    {QStringLiteral("Toplu Atma C.Unvan"), {}, {}},
                    {QStringLiteral("Yanlızca Bugünü Getir"), QStringLiteral("H"), {}}};
    d.texts.saveWhileLocked = kWhileLocked;
    d.texts.rowLocked = kLockedRow;
    // The expenses are shown in tbl_masraflar, which buildPanel() creates and registers with
    // showsOwnList(), so the base window's own grid is turned off.
    d.showsGrid = false;
    // A double click on the type, description, payment kind, module or currency: the
    // values the company's expenses hold in its column.
    for (const auto& [box, column] : {std::pair<const char*, const char*>{"edt_masrafturu", "MASRAFTURU"},
                                      {"edt_aciklama", "MASRAFACIKLAMA"},
                                      {"cmb_odemeturu", "ODEMETURU"},
                                      {"cmb_modul", "KAYITMODULU"},
                                      {"cmb_parabirimi", "PARABIRIMI"}})
        d.shared << shell::shared::valuePicker(QString::fromLatin1(box), QStringLiteral("GMASRAFLAR"),
                                               QString::fromLatin1(column));
    // "Raporlama" (no key of its own): the chooser, then the chosen layout over the listed expenses.
    d.shared << shell::shared::reporting(true).withKey({})
             << shell::shared::fileManagement().withRight(shell::Right::EKVERIGIR,
                                                          QStringLiteral(".(Yetki:EkVeriGir)"));
    return d;
}

Tfrm_genelmasraflar::Tfrm_genelmasraflar(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("frm_genelmasraflar"));
    // Layouts read the listed expenses under the name the expense reports use.
    m_outputs->fastReportAlias = QStringLiteral("frdb_packingllist");
    // Only the bare pointer is passed on; m_outputs keeps the ownership.
    sharedCommands().setOutputs(m_outputs.get());
    // Comes before the lockChanged connection below, whose handler uses the table and buttons
    // created here.
    buildPanel();
    // Cancel gives no value, while OK on an empty box gives an empty text. topluKasayaIsle() tells
    // them apart: the first ends the posting, the second means TL.
    askCurrency = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral(" Para Birimi "), QStringLiteral("Kasa Para Birimi Yazın. "),
                                  QLineEdit::Normal, QStringLiteral("TL"), &ok);
        if (!ok) return std::nullopt;
        return text;
    };
    chooseBox = [this] { return cashbank::pickBoxChoice(this->session(), this->messages(), this); };
    // Three answers are possible: nothing on Cancel, today for a blank box, and otherwise what
    // parseDate() makes of the text. Whether that date is valid is checked by topluKasayaIsle(),
    // not here.
    askDate = [this]() -> std::optional<QDate> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral(" Tarih "), QStringLiteral("Kasa İşlem Tarihi. "),
                                  QLineEdit::Normal, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), &ok);
        if (!ok) return std::nullopt;
        if (text.trimmed().isEmpty()) return QDate::currentDate();
        return displayformat::parseDate(text);
    };
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        // With the record open the table is disabled, so the current row cannot be moved by hand
        // while m_edit is being worked on; afterCancel() relies on m_current still naming the row
        // shown before.
        tbl_masraflar->setEnabled(locked);
        for (QPushButton* b : {btn_yenikayit, btn_sil, btn_degistir}) b->setVisible(locked);
    });
}

Tfrm_genelmasraflar::~Tfrm_genelmasraflar() = default;

QTableView* Tfrm_genelmasraflar::layoutGrid() const
{
    return tbl_masraflar;
}

void Tfrm_genelmasraflar::buildPanel()
{
    panel->setObjectName(QStringLiteral("pnl_bilgigirisi"));
    const auto edit = [this](const QString& name, int width) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(name);
        // A width of 0 means no length limit; the amount, rate and equivalent boxes are made that
        // way.
        if (width > 0) e->setMaxLength(width);
        return e;
    };
    const auto combo = [this](const QString& name, const QStringList& items, bool editable) {
        auto* c = new QComboBox(panel);
        c->setObjectName(name);
        c->addItems(items);
        c->setEditable(editable);
        return c;
    };
    edt_islemtarihi = new QDateEdit(panel);
    edt_islemtarihi->setObjectName(QStringLiteral("edt_islemtarihi"));
    edt_islemtarihi->setCalendarPopup(true);
    edt_islemtarihi->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    edt_islemtarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edt_masrafturu = edit(QStringLiteral("edt_masrafturu"), 50);
    edt_aciklama = edit(QStringLiteral("edt_aciklama"), 100);
    edt_tutar = edit(QStringLiteral("edt_tutar"), 0);
    cmb_parabirimi = combo(QStringLiteral("cmb_parabirimi"),
                           {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")}, true);
    cmb_odemeturu = combo(
        QStringLiteral("cmb_odemeturu"),
        {QStringLiteral("ACIK"), QStringLiteral("NAKIT"), QStringLiteral("BANKA"), QStringLiteral("K.KARTI")}, true);
    edt_carikod = edit(QStringLiteral("edt_carikod"), 10);
    // The code enters through pickAccountClick() or showRow(), not by typing. The title beside it
    // stays editable.
    edt_carikod->setReadOnly(true);
    edt_cariunvan = edit(QStringLiteral("edt_cariunvan"), 60);
    btn_cari = new QPushButton(QStringLiteral("..."), panel);
    btn_cari->setObjectName(QStringLiteral("btn_cari"));
    btn_cari->setToolTip(QStringLiteral("Müşteri Ara"));
    connect(btn_cari, &QPushButton::clicked, this, [this] { pickAccountClick(); });
    cmb_modul = combo(QStringLiteral("cmb_modul"),
                      {QString(), QStringLiteral("FATURA"), QStringLiteral("İRSALİYE"), QStringLiteral("SİPARİŞ"),
                       QStringLiteral("İŞEMRİ"), QStringLiteral("CARİ"), QStringLiteral("KASA"),
                       QStringLiteral("BANKA"), QStringLiteral("ÇEK"), QStringLiteral("SENET")},
                      true);
    edt_pozisyonno = edit(QStringLiteral("edt_pozisyonno"), 25);
    // A position names documents of several modules, none of which a search here could pick:
    // the document button stands beside the number, disabled.
    btn_evrakara = new QPushButton(QStringLiteral("..."), panel);
    btn_evrakara->setObjectName(QStringLiteral("btn_evrakara"));
    btn_evrakara->setToolTip(QStringLiteral("Evrak Ara"));
    btn_evrakara->setEnabled(false);
    cmb_karsihesap = combo(QStringLiteral("cmb_karsihesap"), {QStringLiteral("H"), QStringLiteral("E")}, false);
    cmb_fatvarmi = combo(QStringLiteral("cmb_fatvarmi"), {QStringLiteral("H"), QStringLiteral("E")}, false);
    edt_faturano = edit(QStringLiteral("edt_faturano"), 15);
    cmb_chislensinmi = combo(QStringLiteral("cmb_chislensinmi"), {QStringLiteral("H"), QStringLiteral("E")}, false);
    cmb_kilit = combo(QStringLiteral("cmb_kilit"), {QStringLiteral("H"), QStringLiteral("E")}, false);
    edt_tl = edit(QStringLiteral("edt_tl"), 0);
    edt_usd = edit(QStringLiteral("edt_usd"), 0);
    edt_euro = edit(QStringLiteral("edt_euro"), 0);
    edt_usdkuru = edit(QStringLiteral("edt_usdkuru"), 0);
    edt_eurokuru = edit(QStringLiteral("edt_eurokuru"), 0);
    // editingFinished comes when the user presses Enter or leaves the box, not from setText(), so
    // showRow() and kurcarp() can fill these boxes without starting a conversion.
    for (QLineEdit* e : {edt_tutar, edt_usdkuru, edt_eurokuru})
        connect(e, &QLineEdit::editingFinished, this, &Tfrm_genelmasraflar::kurcarp);
    // Unlike editingFinished, this signal also comes when code sets the text, which is why
    // showRow() blocks it.
    connect(cmb_parabirimi, &QComboBox::currentTextChanged, this, [this] { kurcarp(); });

    auto* form = new QGridLayout(panel);
    int row = 0;
    // line() fills columns 0 to 2 and side() columns 3 and 4, each with a row counter of its own,
    // so a field added on one half does not shift the other.
    const auto line = [&](const QString& label, QWidget* w, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(label, panel), row, 0);
        form->addWidget(w, row, 1);
        if (extra) form->addWidget(extra, row, 2);
        ++row;
    };
    line(QStringLiteral("İşlem Tarihi"), edt_islemtarihi);
    line(QStringLiteral("Masraf Turu"), edt_masrafturu);
    line(QStringLiteral("Açıklama"), edt_aciklama);
    line(QStringLiteral("Tutar"), edt_tutar, cmb_parabirimi);
    line(QStringLiteral("Ödeme Türü"), cmb_odemeturu);
    line(QStringLiteral("Carikod"), edt_carikod);
    line(QStringLiteral("Unvan"), edt_cariunvan, btn_cari);
    line(QStringLiteral("Modül"), cmb_modul);
    line(QStringLiteral("Pozisyon No"), edt_pozisyonno, btn_evrakara);
    int right = 0;
    const auto side = [&](const QString& label, QWidget* w) {
        form->addWidget(new QLabel(label, panel), right, 3);
        form->addWidget(w, right, 4);
        ++right;
    };
    side(QStringLiteral("Ödemeyi İşle"), cmb_karsihesap);
    side(QStringLiteral("Fatura Varmı"), cmb_fatvarmi);
    side(QStringLiteral("Fatura No"), edt_faturano);
    side(QStringLiteral("Ch İşle"), cmb_chislensinmi);
    side(QStringLiteral("Kilit"), cmb_kilit);
    side(QStringLiteral("TL"), edt_tl);
    side(QStringLiteral("USD"), edt_usd);
    side(QStringLiteral("EURO"), edt_euro);
    side(QStringLiteral("$"), edt_usdkuru);
    form->addWidget(new QLabel(QStringLiteral("£"), panel), right, 3);
    form->addWidget(edt_eurokuru, right, 4);

    using shell::addButton;
    btn_yenikayit = addButton(this, QStringLiteral("btn_yenikayit"), QStringLiteral("Yeni Kayıt Aç F2"),
                              [this] { btn_yeniClick(); });
    btn_kaydet =
        addButton(this, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet F5"), [this] { btn_kaydetClick(); });
    btn_kaydetyeni = addButton(this, QStringLiteral("btn_kaydetyeni"), QStringLiteral("Kaydet Ve Yeni"), [this] {
        // A new record is begun only after a successful save; a refused one leaves the typed
        // expense in the panel.
        if (btn_kaydetClick()) btn_yeniClick();
    });
    btn_degistir =
        addButton(this, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir F4"), [this] { btn_degistirClick(); });
    btn_iptal = addButton(this, QStringLiteral("btn_iptal"), QStringLiteral("İptal F3"), [this] { btn_iptalClick(); });
    btn_sil = addButton(this, QStringLiteral("btn_sil"), QStringLiteral("Sil Ctrl+Del"), [this] { btn_silClick(); });
    btn_kopya = addButton(this, QStringLiteral("btn_kopya"), QStringLiteral("Kopyasını Oluştur."),
                          [this] { btn_kopyaClick(); });
    btn_kapat = addButton(this, QStringLiteral("btn_kapat"), QStringLiteral("Kapat Ctrl+ K"), [this] { close(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {btn_yenikayit, btn_kaydet, btn_kaydetyeni, btn_degistir, btn_iptal, btn_sil, btn_kopya, btn_kapat})
        buttons->addWidget(b);

    tbl_masraflar = new QTableWidget(this);
    tbl_masraflar->setObjectName(QStringLiteral("tbl_masraflar"));
    tbl_masraflar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_masraflar->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbl_masraflar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The argument is the new row, and -1 when no cell is current. The signal is ignored while the
    // record is open, so that typed values are not replaced, and reload() silences it while the
    // table is rebuilt.
    connect(tbl_masraflar, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!isRecordLocked() || r < 0 || r >= m_rows.size()) return;
        m_current = r;
        showRow(m_rows.at(r));
    });
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    main->insertLayout(main->indexOf(panel), buttons);
    // The stretch of 1 lets the table take the spare height as the window grows.
    main->insertWidget(bodyPosition(), tbl_masraflar, 1);
    showsOwnList(tbl_masraflar);

    // The menu's keys run the buttons: Kaydet F5, Değiştir F4, İptal F3, Sil
    // Ctrl+Del, as in every record window; each button names the key that runs
    // it ("Kaydet F3" on a button made F3 drop the expense being typed).
    const auto key = [this](QAction* a, const QKeySequence& k, std::function<void()> slot) {
        a->setShortcut(k);
        takeCommand(a, std::move(slot));
    };
    // Each command goes through its button's click(), so key and mouse run the same code. click()
    // does nothing on a disabled button but works on a hidden one, so hiding the buttons in the
    // lockChanged handler does not by itself stop their keys.
    key(Yeni1, QKeySequence(Qt::Key_F2), [this] { btn_yenikayit->click(); });
    key(Kaydet1, QKeySequence(Qt::Key_F5), [this] { btn_kaydet->click(); });
    key(Degistir1, QKeySequence(Qt::Key_F4), [this] { btn_degistir->click(); });
    key(ptal1, QKeySequence(Qt::Key_F3), [this] { btn_iptal->click(); });
    key(Sil1, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_sil->click(); });
    key(Kapat1, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { btn_kapat->click(); });
    // The shared export dialog is this window's "Dışarıya Aktar (Rapor Oluştur)".
    if (auto* disariya = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"))) {
        disariya->setText(QStringLiteral("Dışarıya Aktar (Rapor Oluştur)"));
        // After this the action can no longer be found under its earlier object name; code looking
        // it up must use the new one.
        disariya->setObjectName(QStringLiteral("DisariyaAktar1"));
        takeCommand(disariya, [this] { disariyaAktar(); });
    }
    Diger1->addAction(QStringLiteral("Secilenleri Getir"), this, [this] { secilenleriGetir(); })
        ->setObjectName(QStringLiteral("SecilenleriGetir1"));
    Diger1->addAction(QStringLiteral("Secilenleri Toplu Olarak Kasaya İşle"), this, [this] { topluKasayaIsle(); })
        ->setObjectName(QStringLiteral("TopluKasa1"));
    resize(1000, 680);
}

// Built for each call from the session's company and user at that moment. The company limit is
// given here, which is why listFilter() carries none.
GeneralExpenses Tfrm_genelmasraflar::expenses()
{
    return GeneralExpenses(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu,
                           session().ctx.kullanici);
}

ExpenseFilter Tfrm_genelmasraflar::listFilter() const
{
    ExpenseFilter f;
    // The cast lets this const method call ownRecordsOnly() and session(); both are only read
    // here.
    auto* self = const_cast<Tfrm_genelmasraflar*>(this);
    if (self->ownRecordsOnly()) f.ownUser = self->session().ctx.kullanici;
    // The date is taken at each call, so a window left open past midnight lists the new day at its
    // next reload.
    if (m_settings.todayOnly) f.onlyDay = QDate::currentDate();
    return f;
}

void Tfrm_genelmasraflar::loadData()
{
    QStringList values;
    // The parameters are numbered from 1, so parameter p ends up at index p - 1 of the list.
    for (int p = 1; p <= ExpenseSettings::kCount; ++p) values << parameter(p);
    m_settings = ExpenseSettings::fromValues(values);
    // Adding the flag to the present state keeps the window's other state flags.
    if (m_settings.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    reload(listFilter());
}

// Replaces m_rows and redraws the table from it, so a table row r is always m_rows[r]. With keys
// 40, 41 and 42 listed, a selectKey of 41 makes m_current 1, and a key not in the list leaves it
// at 0. An empty list gives -1 and a blank panel.
void Tfrm_genelmasraflar::reload(const ExpenseFilter& filter, qint64 selectKey)
{
    m_rows = expenses().list(filter);
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].KAYITNO == selectKey) m_current = i;
    // Clearing, resizing and choosing a cell can each emit currentCellChanged, whose handler would
    // set m_current and fill the panel from a half-built table. As the signal stays blocked to the
    // end of the method, showRow() is called directly below.
    const QSignalBlocker quiet(tbl_masraflar);
    // Captions and cells match by position: a new column needs an entry at the same place in both
    // lists. The column count is taken from this one.
    const QStringList captions{QStringLiteral("K.NO"),
                               QStringLiteral("TARIH"),
                               QStringLiteral("TUR"),
                               QStringLiteral("ACIKLAMA"),
                               QStringLiteral("MODÜL"),
                               QStringLiteral("POZISYON NO"),
                               QStringLiteral("TUTAR"),
                               QStringLiteral("P.B"),
                               QStringLiteral("C.KOD"),
                               QStringLiteral("UNVAN"),
                               QStringLiteral("CH"),
                               QStringLiteral("ODEME"),
                               QStringLiteral("İŞLE"),
                               QStringLiteral("F.VARMI"),
                               QStringLiteral("FATUR NO"),
                               QStringLiteral("TL TUTARI"),
                               QStringLiteral("$ KURU"),
                               QStringLiteral("$ TUTARI"),
                               QStringLiteral("€ KURU"),
                               QStringLiteral("€ TUTARI"),
                               QStringLiteral("E.K.NO"),
                               QStringLiteral("K.TARIHI"),
                               displayformat::columnCaption(QStringLiteral("KILIT")),
                               displayformat::columnCaption(QStringLiteral("KULLANICI")),
                               QStringLiteral("DEG.TARIHI")};
    // clear() deletes the old items and the header texts but keeps the table's size. The labels
    // come after setColumnCount() because they are given only to columns that exist.
    tbl_masraflar->clear();
    tbl_masraflar->setColumnCount(static_cast<int>(captions.size()));
    tbl_masraflar->setHorizontalHeaderLabels(captions);
    tbl_masraflar->setRowCount(static_cast<int>(m_rows.size()));
    const auto day = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    for (int r = 0; r < m_rows.size(); ++r) {
        const ExpenseRow& e = m_rows[r];
        // Each cell shows its text; numbers and dates keep their raw value for the export.
        const auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        // Each pair is the text shown and the raw value for the export, with {} for a cell that
        // has text alone. An amount of 1250.5 shows with two decimals and keeps the number 1250.5
        // under kValueRole.
        const QList<std::pair<QString, QVariant>> cells{
            {QString::number(e.KAYITNO), e.KAYITNO},
            {day(e.ISLEMTARIHI), date(e.ISLEMTARIHI)},
            {e.MASRAFTURU, {}},
            {e.MASRAFACIKLAMA, {}},
            {e.KAYITMODULU, {}},
            {e.POZISYONNO, {}},
            {numberExpenseWindow(e.MASRAFTUTARI), e.MASRAFTUTARI},
            {e.PARABIRIMI, {}},
            {e.CARIKOD, {}},
            {e.CARIUNVAN, {}},
            {e.CHISLENSINMI, {}},
            {e.ODEMETURU, {}},
            {e.KARSIHESAP, {}},
            {e.FATVARMI, {}},
            {e.FATURANO, {}},
            {equivalentExpenseWindow(e.TLTUTARI), equivalentValue(e.TLTUTARI)},
            {rateExpenseWindow(e.USDKURU), e.USDKURU},
            {equivalentExpenseWindow(e.USDTUTARI), equivalentValue(e.USDTUTARI)},
            {rateExpenseWindow(e.EUROKURU), e.EUROKURU},
            {equivalentExpenseWindow(e.EUROTUTARI), equivalentValue(e.EUROTUTARI)},
            {e.EVRAKKAYITNO, {}},
            {day(e.KAYITTARIHI), date(e.KAYITTARIHI)},
            {e.KILIT, {}},
            {e.KULLANICI, {}},
            {day(e.DEGISTIRMETARIHI), date(e.DEGISTIRMETARIHI)}};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c].first);
            if (cells[c].second.isValid()) item->setData(ExportTable::kValueRole, cells[c].second);
            // A figure (the key, an amount, a rate) stands at the right of its cell; a date does not.
            const int kind = cells[c].second.typeId();
            if (kind == QMetaType::Double || kind == QMetaType::LongLong || kind == QMetaType::Int)
                item->setTextAlignment(kFigureAlignment);
            // The table takes ownership of the item and deletes it at the next clear().
            tbl_masraflar->setItem(r, c, item);
        }
    }
    if (m_current >= 0) {
        tbl_masraflar->setCurrentCell(m_current, 0);
        showRow(m_rows.at(m_current));
    } else {
        // A default row empties the panel, so no expense of an earlier list stays on view; the
        // date box falls back to today.
        showRow(ExpenseRow{});
    }
}

// Fills the boxes and nothing else. m_current and m_edit are the caller's to set, and for a new or
// copied expense m_edit is set before the row is shown.
void Tfrm_genelmasraflar::showRow(const ExpenseRow& e)
{
    // A date box cannot be empty, so a row without a date shows today, and readPanel() would read
    // that day back.
    edt_islemtarihi->setDate(e.ISLEMTARIHI.isValid() ? e.ISLEMTARIHI : QDate::currentDate());
    edt_masrafturu->setText(e.MASRAFTURU);
    edt_aciklama->setText(e.MASRAFACIKLAMA);
    edt_tutar->setText(numberExpenseWindow(e.MASRAFTUTARI));
    {
        // A change of currency runs kurcarp(). With the record open, as for a new or copied
        // expense, it would convert with the rates of the row shown before, since the rate boxes
        // are filled further down. The inner block ends the silence right after.
        const QSignalBlocker quiet(cmb_parabirimi);
        cmb_parabirimi->setCurrentText(e.PARABIRIMI);
    }
    cmb_odemeturu->setCurrentText(e.ODEMETURU);
    edt_carikod->setText(e.CARIKOD);
    edt_cariunvan->setText(e.CARIUNVAN);
    cmb_modul->setCurrentText(e.KAYITMODULU);
    edt_pozisyonno->setText(e.POZISYONNO);
    cmb_karsihesap->setCurrentText(e.KARSIHESAP);
    cmb_fatvarmi->setCurrentText(e.FATVARMI);
    edt_faturano->setText(e.FATURANO);
    cmb_chislensinmi->setCurrentText(e.CHISLENSINMI);
    cmb_kilit->setCurrentText(e.KILIT);
    edt_tl->setText(equivalentExpenseWindow(e.TLTUTARI));
    edt_usd->setText(equivalentExpenseWindow(e.USDTUTARI));
    edt_euro->setText(equivalentExpenseWindow(e.EUROTUTARI));
    edt_usdkuru->setText(rateExpenseWindow(e.USDKURU));
    edt_eurokuru->setText(rateExpenseWindow(e.EUROKURU));
}

// Lays the boxes over e and leaves fields without a box, such as the key, as they were; callers
// therefore pass a copy of the row being edited. On false some fields are already changed, so that
// copy must be dropped.
bool Tfrm_genelmasraflar::readPanel(ExpenseRow& e)
{
    const auto num = [](QLineEdit* edit, double& out) {
        const QString text = edit->text().trimmed();
        // An empty box is a zero, not an error; this is the counterpart of the empty box
        // rateExpenseWindow() gives for a missing rate.
        if (text.isEmpty()) {
            out = 0.0;
            return true;
        }
        bool ok = false;
        const double v = displayformat::parseNumber(text, &ok);
        // An unreadable text leaves the old value in place and makes the whole read fail.
        if (ok) out = v;
        return ok;
    };
    // An equivalent reads as the window shows it: "kur yok" is no value.
    const auto equivalent = [&num](QLineEdit* edit, std::optional<double>& out) {
        if (edit->text().trimmed() == GeneralExpenses::kNoRate) {
            out.reset();
            return true;
        }
        // An emptied box becomes 0.0, which is a value; only the kNoRate text gives a missing
        // equivalent.
        double v = 0.0;
        if (!num(edit, v)) return false;
        out = v;
        return true;
    };
    e.ISLEMTARIHI = edt_islemtarihi->date();
    e.MASRAFTURU = edt_masrafturu->text();
    e.MASRAFACIKLAMA = edt_aciklama->text();
    e.PARABIRIMI = cmb_parabirimi->currentText().trimmed();
    e.ODEMETURU = cmb_odemeturu->currentText();
    e.CARIKOD = edt_carikod->text();
    e.CARIUNVAN = edt_cariunvan->text();
    e.KAYITMODULU = cmb_modul->currentText();
    e.POZISYONNO = edt_pozisyonno->text();
    e.KARSIHESAP = cmb_karsihesap->currentText();
    e.FATVARMI = cmb_fatvarmi->currentText();
    e.FATURANO = edt_faturano->text();
    e.CHISLENSINMI = cmb_chislensinmi->currentText();
    e.KILIT = cmb_kilit->currentText();
    // The chain stops at the first unreadable figure, so the ones after it are not read.
    return num(edt_tutar, e.MASRAFTUTARI) && num(edt_usdkuru, e.USDKURU) && num(edt_eurokuru, e.EUROKURU) &&
           equivalent(edt_tl, e.TLTUTARI) && equivalent(edt_usd, e.USDTUTARI) && equivalent(edt_euro, e.EUROTUTARI);
}

// Recalculates the three equivalents after a change of amount, rate or currency. It works on a
// copy, so m_edit keeps the values the edit started from, and the results live in the boxes until
// saveRecord() reads them.
void Tfrm_genelmasraflar::kurcarp()
{
    // A locked panel shows a stored expense, whose equivalents must not be recalculated merely
    // because a box lost the focus.
    if (isRecordLocked()) return;
    ExpenseRow e = m_edit;
    if (!readPanel(e)) return;  // the save names the unreadable box
    GeneralExpenses::convert(e);
    edt_tl->setText(equivalentExpenseWindow(e.TLTUTARI));
    edt_usd->setText(equivalentExpenseWindow(e.USDTUTARI));
    edt_euro->setText(equivalentExpenseWindow(e.EUROTUTARI));
}

bool Tfrm_genelmasraflar::btn_yeniClick()
{
    // Asked before the base method runs, because newRecord() would replace m_edit and the boxes
    // and so drop the expense being typed.
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    return RecordWindow::btn_yeniClick();
}

shell::RecordOutcome Tfrm_genelmasraflar::newRecord()
{
    // The new row starts from the window's settings and the session's dollar and euro rates. It
    // has to be in m_edit, since kurcarp() and saveRecord() build on that.
    m_edit = expenses().newRow(m_settings, session().ctx.dolarkuru, session().ctx.eurokuru);
    showRow(m_edit);
    return shell::RecordOutcome::ok();
}

// Not to be confused with isRecordLocked(): this is the KILIT flag stored with the expense, "E"
// meaning locked, whereas isRecordLocked() tells whether the panel is closed for editing.
bool Tfrm_genelmasraflar::recordLocked()
{
    return hasRecord() && m_rows.at(m_current).KILIT == QLatin1String("E");
}

bool Tfrm_genelmasraflar::btn_degistirClick()
{
    // The tests keep the cash notice to a change that can go ahead: the panel is closed, a row is
    // chosen, its own lock is off and the user has the right to change it.
    if (isRecordLocked() && hasRecord() && !recordLocked() && rights().has(shell::Right::DEGISTIRME) &&
        m_rows.at(m_current).KARSIHESAP == QLatin1String("T"))
        messages().information(GeneralExpenses::kCashNotice);
    // Taken before the base method opens the record, as kurcarp() may need m_edit from then on.
    // When an edit is already open, m_edit is left alone, so a second click does not reset it.
    if (isRecordLocked() && hasRecord()) m_edit = m_rows.at(m_current);
    return RecordWindow::btn_degistirClick();
}

// Reads the boxes, checks the row, settles the day's rate and only then writes; the first refusal
// ends it. The work is done on a copy, so after a refusal m_edit is unchanged and the user can
// correct the boxes and save again.
shell::RecordOutcome Tfrm_genelmasraflar::saveRecord(bool isNew)
{
    ExpenseRow e = m_edit;
    if (!readPanel(e)) return shell::RecordOutcome::refused(QStringLiteral("Tutar ve Kurlar Sayı Olmalıdır."));
    if (const auto p = GeneralExpenses::problem(e, isNew, m_settings))
        return shell::RecordOutcome::refused(p->message, p->field);
    if (const auto p = expenses().takeDayRate(e)) return shell::RecordOutcome::refused(p->message, p->field);
    const qint64 key = expenses().save(e);
    // The key travels in the outcome to afterSave(), which uses it to make the saved expense the
    // current row.
    return shell::RecordOutcome::ok({}, key);
}

// Translates the column name carried by a refusal from saveRecord() into the control it belongs
// to; a name not listed here gives no control.
QWidget* Tfrm_genelmasraflar::fieldControl(const QString& field)
{
    if (field == QLatin1String("ISLEMTARIHI")) return edt_islemtarihi;
    if (field == QLatin1String("MASRAFTURU")) return edt_masrafturu;
    if (field == QLatin1String("PARABIRIMI")) return cmb_parabirimi;
    if (field == QLatin1String("POZISYONNO")) return edt_pozisyonno;
    if (field == QLatin1String("MASRAFACIKLAMA")) return edt_aciklama;
    // The code box is read-only, so the account button stands for it: that is where the value can
    // be put right.
    if (field == QLatin1String("CARIKOD")) return btn_cari;
    if (field == QLatin1String("USDKURU")) return edt_usdkuru;
    if (field == QLatin1String("EUROKURU")) return edt_eurokuru;
    return nullptr;
}

void Tfrm_genelmasraflar::afterSave(const shell::RecordOutcome& outcome)
{
    // Uses the plain listFilter(), so a list narrowed by secilenleriGetir() widens again after a
    // save. If the saved expense falls outside the filter, for instance with only today's rows
    // listed, its key is not found and the first row is chosen.
    reload(listFilter(), outcome.key);
}

void Tfrm_genelmasraflar::afterCancel()
{
    // m_current has not moved during the edit, so the stored row comes back over the typed text;
    // with no row at all the panel is emptied.
    showRow(hasRecord() ? m_rows.at(m_current) : ExpenseRow{});
}

shell::RecordOutcome Tfrm_genelmasraflar::removeRecord()
{
    // Needs a current row: m_current is -1 when the list is empty, and at() may not be called with
    // that.
    expenses().remove(m_rows.at(m_current).KAYITNO);
    return shell::RecordOutcome::ok(shell::RecordFrame::kDeleted);
}

void Tfrm_genelmasraflar::afterRemove(const shell::RecordOutcome&)
{
    reload(listFilter());
}

// The right is asked first, then whether an edit is open, then whether there is a row to copy. It
// returns true only once the copy stands in the panel, ready to be changed and saved as a new
// expense.
bool Tfrm_genelmasraflar::btn_kopyaClick()
{
    if (!frame().require(shell::Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"))) return false;
    if (!isRecordLocked()) {
        messages().warning(kCopyFirst);
        return false;
    }
    if (!hasRecord()) return false;
    const std::optional<ExpenseRow> copy = expenses().copyOf(m_rows.at(m_current).KAYITNO);
    if (!copy) return false;
    // Set before the frame switches to inserting, because from then on a change in the boxes makes
    // kurcarp() build on m_edit.
    m_edit = *copy;
    frame().startInserting();
    showRow(m_edit);
    messages().information(kCopied);
    return true;
}

QList<qint64> Tfrm_genelmasraflar::chosenKeys() const
{
    // The selection holds one index per cell, so a chosen row appears once for each of its 25
    // columns. The set reduces these to one and sorts them: rows 2 and 0 give 50 indexes, then {0,
    // 2}, and the keys come out in table order, not in the order of the clicks.
    std::set<int> rows;
    for (const QModelIndex& i : tbl_masraflar->selectionModel()->selectedIndexes()) rows.insert(i.row());
    QList<qint64> keys;
    for (int r : rows)
        if (r < m_rows.size()) keys << m_rows.at(r).KAYITNO;
    return keys;
}

void Tfrm_genelmasraflar::secilenleriGetir()
{
    const QList<qint64> keys = chosenKeys();
    if (keys.isEmpty()) {
        messages().warning(GeneralExpenses::kNothingChosen);
        return;
    }
    // The keys are added to the usual limits, so the own-records and today-only rules still hold.
    // The narrowed list lasts until a reload with the plain filter.
    ExpenseFilter f = listFilter();
    f.keys = keys;
    reload(f);
}

// Posts the chosen expenses to a cash box in one go, asking in turn for confirmation, currency,
// day and box. Leaving any of these questions ends it before anything is posted, and true is
// returned only after the posting succeeded.
bool Tfrm_genelmasraflar::topluKasayaIsle()
{
    // The keys are collected before reload(), which rebuilds the table and with it the selection.
    const QList<qint64> keys = chosenKeys();
    if (keys.isEmpty()) {
        messages().warning(GeneralExpenses::kNothingChosen);
        return false;
    }
    if (!messages().question(GeneralExpenses::kBulkQuestion)) return false;
    ExpenseFilter f = listFilter();
    f.keys = keys;
    // Narrows the table to the chosen expenses, so the user sees them while answering. If a later
    // question is cancelled, the list stays narrowed.
    reload(f);
    const std::optional<QString> currency = askCurrency();
    if (!currency) return false;
    // A blank answer means TL, and " usd " becomes "USD".
    const QString pb = currency->trimmed().isEmpty() ? QStringLiteral("TL") : currency->trimmed().toUpper();
    const std::optional<QDate> day = askDate();
    if (!day) return false;
    // A cancelled question ends silently above; a date that was entered but is not valid gets a
    // warning.
    if (!day->isValid()) {
        messages().warning(QStringLiteral("Kasa İşlem Tarihi Geçerli Değil."));
        return false;
    }
    const std::optional<cashbank::BoxChoice> box = chooseBox();
    if (!box) return false;
    const ExpenseCashResult result = expenses().postToCash(keys, pb, *day, *box, m_settings);
    if (!result.refusal.isEmpty()) {
        messages().warning(result.refusal);
        return false;
    }
    messages().information(result.message(pb));
    // The same keys are listed again, so the table shows the posted expenses as they are now
    // stored.
    reload(f);
    return true;
}

void Tfrm_genelmasraflar::pickAccountClick()
{
    accounts::AccountPickRequest request;
    request.caption = kAccountPickerCaption;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session(), messages(), this, request);
    if (!card) return;
    // The account is picked first and the record opened afterwards. If the change is refused, the
    // pick is dropped, so a locked expense never shows an account it does not have.
    if (isRecordLocked()) {
        if (!btn_degistirClick()) return;
    }
    edt_carikod->setText(card->carikod);
    // Cut to the 60 characters edt_cariunvan accepts: a title of 75 characters loses its last 15.
    edt_cariunvan->setText(card->firmaAdi.left(60));
}

std::optional<columns::ListStatement> Tfrm_genelmasraflar::reportRows()
{
    // The statement follows listFilter() and not the table, so a report covers the whole list even
    // while the table is narrowed to chosen rows.
    return expenses().listStatement(listFilter());
}

bool Tfrm_genelmasraflar::disariyaAktar()
{
    if (!frame().require(shell::Right::VERIVER, QStringLiteral(".(Yetki.VeriVer)"))) return false;
    // The dialog receives a function, not a finished table, so the rows are taken from the view
    // when it asks for them. Raw values were stored in the cells by reload().
    ExportDialog dialog([this] { return ExportTable::fromView(*tbl_masraflar); }, titleText(), messages(), this);
    dialog.exec();
    // True means that the dialog was opened; whether something was exported is not reported.
    return true;
}

std::optional<shell::AttachmentTarget> Tfrm_genelmasraflar::attachmentTarget()
{
    if (!hasRecord()) return std::nullopt;
    const ExpenseRow& e = m_rows.at(m_current);
    shell::AttachmentTarget target;
    target.evrakkayitno = e.KAYITNO;
    // An expense's attachments are tied to it by its key together with this word, and
    // notesTarget() uses the same pair. A different word here would no longer match what is
    // already stored under it.
    target.evrakturu = QStringLiteral("gmasraf");
    target.carikod = e.CARIKOD;
    target.cariunvan = e.CARIUNVAN;
    target.aciklama = displayformat::formatDate(e.ISLEMTARIHI) + QStringLiteral(" Tarihli masraf");
    return target;
}

std::optional<shell::NotesTarget> Tfrm_genelmasraflar::notesTarget()
{
    if (!hasRecord()) return std::nullopt;
    const ExpenseRow& e = m_rows.at(m_current);
    return shell::NotesTarget{e.KAYITNO, QStringLiteral("gmasraf"), e.CARIKOD, e.CARIUNVAN};
}

}  // namespace nor::admin
