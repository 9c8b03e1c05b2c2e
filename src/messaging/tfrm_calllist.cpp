/*
 * Keeps a list of people to call: entries are listed, filtered and edited, and they feed messages,
 * printouts, accounts, work orders and tasks. openList opens a CallList statement in the grid,
 * remembers it in m_listed and ends in rowChanged, which fills m_row and the editors and has
 * showCalls load the entry's calls. currentEntry builds the record to work on from m_row and the
 * editors. m_filling marks fills made by the program, so that they do not count as typing.
 * Commands that swap the list, such as the filter, need the panel locked, because rowChanged skips
 * an open one.
 */
#include "tfrm_calllist.h"

#include "database.h"
#include "datagrid.h"
#include "datagriddelegate.h"
#include "dataset.h"
#include "dberror.h"
#include "exporttable.h"
#include "gridcelleditor.h"
#include "messages.h"
#include "moduleopener.h"
#include "quickentry.h"
#include "reportoutputs.h"
#include "sheetimportwindow.h"
#include "smsoperators.h"
#include "smsrequests.h"
#include "tfrm_callarama.h"
#include "tfrm_calllist_ara.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_farkliolan.h"
#include "typedinput.h"
#include "userpicker.h"
#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kNotAuthorisedCallList = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");

/// The fields whose double-click offers the values already stored.
const QStringList& valueListColumns()
{
    // Built once on first use. buildPanel installs the event filter on the editors of these
    // columns, and eventFilter checks a double-clicked field against the same list, so a column
    // added here needs no other change.
    static const QStringList c = {QStringLiteral("MESLEGI"),     QStringLiteral("EKUNVAN"),
                                  QStringLiteral("YASGURUBU"),   QStringLiteral("MUSTERITIPI"),
                                  QStringLiteral("ARAMANEDENI"), QStringLiteral("ACIKLAMA"),
                                  QStringLiteral("ARAYANADI"),   QStringLiteral("SONUC"),
                                  QStringLiteral("LISTETURU"),   QStringLiteral("OZELKOD1")};
    return c;
}

// Makes an editable combo whose first item is blank and selected, so that a fresh filter starts
// with empty text. Being editable also gives it the inner line edit on which buildReportsTab
// installs the event filter.
QComboBox* filterCombo(QWidget* parent, const char* name, const QStringList& offers)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(offers);
    c->setCurrentIndex(0);
    return c;
}

// A narrow line edit for a date typed by hand. The text is not checked here; filter() turns it
// into a date and reports through the window's messages.
QLineEdit* dateMask(QWidget* parent, const char* name)
{
    QLineEdit* e = lineEdit(parent, name);
    makeTypedBox(e);
    e->setMaximumWidth(100);
    return e;
}

// Picks the colours of one grid cell from its field and raw value. The texts must match exactly; a
// value that fits no case, or another field, gets the empty pair and so no colours of its own.
CellColours listColours(const QString& field, const QVariant& value)
{
    const QString s = value.toString();
    if (field == QLatin1String("SONUC")) {
        if (s == CallList::kNotTalked) return {QColor(254, 173, 171), QColor(Qt::black)};
        if (s == CallList::kTalked) return {QColor(244, 250, 175), QColor(Qt::blue)};
        if (s == QStringLiteral("TEKRAR ARAYACAK")) return {QColor(159, 207, 255), {}};
        if (s == QStringLiteral("BİZ ARAYALIM")) return {QColor(232, 213, 168), QColor(Qt::black)};
    } else if (field == QLatin1String("FIRMAADI")) {
        if (s == QStringLiteral("KAYITLI DEĞİL")) return {QColor(248, 196, 190), QColor(Qt::black)};
    } else if (field == QLatin1String("KAYITTARIHI")) {
        // Just the date part counts, so an entry recorded today at 00:05 or at 23:50 is marked
        // alike. The comparison runs each time the cell asks for its colours, so the mark goes
        // away the next day without a reload.
        if (value.toDateTime().date() == QDate::currentDate()) return {QColor(159, 207, 255), {}};
    }
    return {};
}

}  // namespace

// Static, since the base class constructor takes the definition before the members of this class
// exist. The quick menu is tied to its place by name: "pnl_hizlimenu" must stay equal to the
// object name that buildCommands gives the empty widget.
shell::ModuleWindowDefinition Tfrm_calllist::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("calllist");
    d.windowKey = QStringLiteral("calllist");
    d.caption = QStringLiteral("Arama Listesi - İş Görüşmeleri- Potansiyel Müşterler");
    d.gridLayoutFile = QStringLiteral("CALLTABLOAYAR.ini");
    d.shared = {shell::shared::quickMenu(QStringLiteral("pnl_hizlimenu"))};
    return d;
}

// Sets up the three parts of the window, the grid's behaviour and the default pickers. The SMS
// client is made in the initialiser list because buildReportsTab already asks it for the operator
// names. The pickers and sendMail are replaceable functions, so the commands can run without
// opening the real windows.
Tfrm_calllist::Tfrm_calllist(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_editors(CallList::records()),
      m_calls(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this)),
      m_client(SmsOperators::load(session.ctx.programyolu), session.ctx.sirketunvani)
{
    setObjectName(QStringLiteral("Tfrm_calllist"));
    // The order matters: buildPanel creates PageControl1, buildReportsTab adds a tab to it, and
    // buildCommands looks up its place in the layout to put the button bar above it.
    buildPanel();
    buildReportsTab();
    buildCommands();

    // Several rows can be marked at once, which SecilenleriGetir1Click needs to gather its keys.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    captionGrid(grid, CallList::records());
    // The tabs take what their fields need; the list takes the rest.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grd_arama->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The colours are worked out from the cell's edit value, not from its displayed text, so a
    // date arrives as a date. The column check protects fieldInfo when the view asks for a column
    // that the dataset does not have, for instance before it is opened.
    grid->setItemDelegate(new DataGridDelegate(
        [this](const QModelIndex& index) {
            Dataset& ds = dataset();
            if (!index.isValid() || index.column() >= ds.fieldCount()) return CellColours{};
            return listColours(ds.fieldInfo(index.column()).name, index.data(Qt::EditRole));
        },
        grid));
    connect(grid, &QTableView::doubleClicked, this, [this] { GorusmeAc1Click(); });
    // Connected to the dataset rather than the view, so that moves made by code refresh the panel
    // too.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });

    // Typing on the home and special pages opens the current entry for change.
    m_editors.edited = [this](const QString&) {
        // A fill by the program is left out through m_filling, and an entry already open needs no
        // second start. If the change is refused, rowChanged puts the stored values back over what
        // was typed.
        if (!m_filling && isRecordLocked() && hasRecord() && !editCurrent()) rowChanged();
    };

    // The column list is what the takers of a chosen card may use: CallList::takeAccount gets the
    // whole card, while the work order reads CARIKOD and FIRMA_ADI. A column missing here would
    // reach them as an empty value.
    pickAccount = [this](const QString& caption, bool staffOnly) {
        return pickAccountValues(m_session, this->messages(), this, caption, staffOnly,
                                 {"CARIKOD", "FIRMA_ADI", "YETKILI1", "ADRES", "V_DAIRESI", "V_NO", "TEL1", "TEL2",
                                  "FAX_TEL", "CEP_TEL", "OZELKOD1", "SEKTOR"});
    };
    pickDistinct = [this](const QString& column) {
        return shell::pickDistinctValue(m_session, this->messages(), this, QStringLiteral("calllist"), column);
    };
    pickEntry = [this] { return pickCallListEntry(m_session, this->messages(), this); };
    pickCaller = [this]() -> std::optional<std::pair<QString, QString>> {
        const auto user = personnel::pickUser(m_session, this->messages(), this);
        if (!user) return std::nullopt;
        return std::make_pair(user->code, user->fullName());
    };
    // A new mail window is made for each request, filled, and its send command called directly;
    // the result tells BitBtn10Click whether to count the mail as sent or failed.
    sendMail = [this](const shell::EmailWindowRequest& request) {
        Tfrm_emailgonderme mail(m_session, this->messages(), this);
        mail.fill(request);
        return mail.btn_gonderClick();
    };
    resize(1200, 760);
}

Tfrm_calllist::~Tfrm_calllist() = default;

void Tfrm_calllist::buildPanel()
{
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget takes the panel's place while the panel still sits in the main layout. After
    // the panel moves to the first tab, indexOf would no longer find it and the tabs would land at
    // the end.
    main->insertWidget(main->indexOf(panel), PageControl1);

    // "Genel": the entry panel (locked with the window) and the entry's calls.
    auto* general = new QWidget(PageControl1);
    auto* generalLayout = new QHBoxLayout(general);
    // The base window's entry panel is moved, not rebuilt, so the base goes on locking and
    // unlocking the same widget inside the tab.
    panel->setParent(general);
    generalLayout->addWidget(panel, 3);
    auto* left = new QFormLayout;
    auto* middle = new QFormLayout;
    auto* right = new QFormLayout;
    auto* columnsLayout = new QHBoxLayout(panel);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    columnsLayout->addLayout(left, 1);
    columnsLayout->addLayout(middle, 1);
    columnsLayout->addLayout(right, 1);
    ColumnEditors& e = m_editors;
    e.combo(panel, left, "LISTETURU", QStringLiteral("ListeTürü"), CallList::lists());
    e.line(panel, left, "ADISOYADI", QStringLiteral("Adı Soyadı"));
    e.line(panel, left, "MESLEGI", QStringLiteral("Meslek"));
    auto* firm = new QHBoxLayout;
    // Made without a form row, because the field shares its row with the account button. The
    // caller's name further down is placed the same way.
    QLineEdit* firmName = e.line(panel, nullptr, "FIRMAADI", {});
    firmName->setToolTip(QStringLiteral("Fiirma Adını Büyük Harfle Yazınız"));
    btn_carikod = pickButton(panel, "btn_carikod", QStringLiteral("..."), QStringLiteral("Carı Kart Arama"));
    firm->addWidget(firmName, 1);
    firm->addWidget(btn_carikod);
    left->addRow(QStringLiteral("Firma"), firm);
    e.line(panel, left, "EKUNVAN", QStringLiteral("Ek Ünvan"));
    e.line(panel, left, "ISADRES", QStringLiteral("Adres"));
    e.line(panel, left, "ISTEL1", QStringLiteral("Tel 1"));
    e.line(panel, left, "ISTEL2", QStringLiteral("Tel 2"));
    e.line(panel, middle, "ISFAX", QStringLiteral("Fax"));
    e.line(panel, middle, "ISDAHILI", QStringLiteral("Dahili"));
    e.line(panel, middle, "CEPTEL1", QStringLiteral("Cep Tel"));
    e.combo(panel, middle, "ISIL", QStringLiteral("İl"), accounts::QuickEntry::provinces());
    e.combo(panel, middle, "ISILCE", QStringLiteral("İlçe"), accounts::QuickEntry::districts());
    e.line(panel, middle, "ISULKE", QStringLiteral("Ülke"));
    e.combo(panel, middle, "MUSTERITIPI", QStringLiteral("Müşteri Tipi"), CallList::customerTypes());
    e.combo(panel, middle, "CINSIYET", QStringLiteral("Cinsiyet"), CallList::sexes());
    e.combo(panel, right, "YASGURUBU", QStringLiteral("Yaş Grubu"), CallList::ageGroups());
    e.combo(panel, right, "ARAMANEDENI", QStringLiteral("Arama Nedeni"), CallList::reasons());
    e.line(panel, right, "ACIKLAMA", QStringLiteral("Acıklama"));
    e.line(panel, right, "ARAMATARIHI", QStringLiteral("Arama Tarihi"));
    e.combo(panel, right, "SONUC", QStringLiteral("Sonuc"), CallList::results());
    auto* caller = new QHBoxLayout;
    QLineEdit* callerName = e.line(panel, nullptr, "ARAYANADI", {});
    BitBtn5 = pickButton(panel, "BitBtn5", QStringLiteral("..."), QStringLiteral("Kullanıcı Kartı Arama"));
    caller->addWidget(callerName, 1);
    caller->addWidget(BitBtn5);
    right->addRow(QStringLiteral("Arayan Adı"), caller);
    // This second grid starts without a dataset; showCalls attaches m_calls each time an entry is
    // shown.
    grd_arama = new DataGrid(general);
    grd_arama->setObjectName(QStringLiteral("grd_arama"));
    grd_arama->setMessages(&messages());
    generalLayout->addWidget(grd_arama, 2);
    // The calls' cells are typed in place, each change written at once.
    m_callCells = new GridCellEditor(
        grd_arama, CallLog::cellColumns(),
        [this](int row, const QString& field, const QString& text) { return changeCallCell(row, field, text); });
    PageControl1->addTab(general, QStringLiteral("Genel"));

    // "Ev" and "Özel": outside the lock; typing there opens the entry for change.
    auto* home = new QWidget(PageControl1);
    auto* homeForm = new QFormLayout(home);
    e.line(home, homeForm, "EVADRES", QStringLiteral("Ev Adresi"));
    e.combo(home, homeForm, "EVIL", QStringLiteral("İl"), accounts::QuickEntry::provinces());
    e.combo(home, homeForm, "EVILCE", QStringLiteral("İlçe"), accounts::QuickEntry::districts());
    e.line(home, homeForm, "EVULKE", QStringLiteral("Ülke"));
    e.line(home, homeForm, "EVTEL1", QStringLiteral("Ev Tel 1"));
    e.line(home, homeForm, "EVTEL2", QStringLiteral("Ev Tel 2"));
    e.line(home, homeForm, "EVFAX", QStringLiteral("Ev Fax"));
    e.line(home, homeForm, "CEPTEL2", QStringLiteral("Cep Tel 2"));
    PageControl1->addTab(home, QStringLiteral("Ev"));
    auto* special = new QWidget(PageControl1);
    auto* specialLayout = new QHBoxLayout(special);
    auto* s1 = new QFormLayout;
    auto* s2 = new QFormLayout;
    specialLayout->addLayout(s1, 1);
    specialLayout->addLayout(s2, 1);
    e.line(special, s1, "VDAIRESI", QStringLiteral("Vergi Dairesi"));
    e.line(special, s1, "VNO", QStringLiteral("Vergi No"));
    e.line(special, s1, "TCKIMLIKNO", QStringLiteral("TC Kimlik No"));
    e.line(special, s1, "OZELKOD1", QStringLiteral("Özel Kod 1"));
    e.line(special, s1, "OZELKOD2", QStringLiteral("Özel Kod 2"));
    e.line(special, s1, "OZELKOD3", QStringLiteral("Özel Kod 3"));
    e.line(special, s1, "WEBADRESI", QStringLiteral("Web Adresi"));
    e.line(special, s2, "ISEMAIL", QStringLiteral("E-mail (İş)"));
    e.line(special, s2, "OZELMAIL", QStringLiteral("E-mail (Özel)"));
    e.combo(special, s2, "LISTSONUC", QStringLiteral("Liste Sonucu"), CallList::results());
    e.combo(special, s2, "ARAMAGRUBU1", QStringLiteral("Call Grubu 1"), CallList::sectors());
    e.line(special, s2, "ARAMAGRUBU2", QStringLiteral("Call Grubu 2"));
    e.line(special, s2, "ARAMAGRUBU3", QStringLiteral("Call Grubu 3"));
    e.combo(special, s2, "DURUMU", QStringLiteral("Durumu"), CallList::origins());
    e.line(special, s2, "KAYITTARIHI", QStringLiteral("Kayıt Tarihi"));
    PageControl1->addTab(special, QStringLiteral("Özel"));

    // Double-clicks on a combo reach its inner line edit, so the filter is installed there instead
    // of on the combo. Columns without an editor are passed over.
    for (const QString& column : valueListColumns()) {
        QWidget* w = m_editors.editor(column);
        if (auto* b = qobject_cast<QComboBox*>(w)) w = b->lineEdit();
        if (w) w->installEventFilter(this);
    }
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

// Builds the tab with the list filter on the left and the sending box on the right. The filter
// boxes are read together in filter(). The message text is shared by the SMS and the mail command,
// while the subject is used for mail alone.
void Tfrm_calllist::buildReportsTab()
{
    auto* page = new QWidget(PageControl1);
    auto* pageLayout = new QHBoxLayout(page);
    auto* filterBox = new QGroupBox(QStringLiteral("Listeleme"), page);
    auto* filterLayout = new QGridLayout(filterBox);
    edt_kayitturu = filterCombo(filterBox, "edt_kayitturu", CallList::lists());
    edt_musteritipi = filterCombo(filterBox, "edt_musteritipi",
                                  {QStringLiteral("ALICI"), QStringLiteral("SATICI"), QStringLiteral("GİDER")});
    ComboBox3 = filterCombo(filterBox, "ComboBox3", CallList::professions());
    edt_firma_kodu1 = lineEdit(filterBox, "edt_firma_kodu1");
    edt_firma_kodu2 = lineEdit(filterBox, "edt_firma_kodu2");
    edt_SONFATURATARIHI1 = dateMask(filterBox, "edt_SONFATURATARIHI1");
    edt_SONFATURATARIHI2 = dateMask(filterBox, "edt_SONFATURATARIHI2");
    edt_tarih1 = dateMask(filterBox, "edt_tarih1");
    edt_tarih2 = dateMask(filterBox, "edt_tarih2");
    ComboBox4 = filterCombo(filterBox, "ComboBox4", CallList::reasons());
    ComboBox8 = filterCombo(filterBox, "ComboBox8", CallList::sectors());
    ComboBox1 = filterCombo(filterBox, "ComboBox1", accounts::QuickEntry::districts());
    ComboBox2 = filterCombo(filterBox, "ComboBox2", accounts::QuickEntry::provinces());
    edt_ilgili = filterCombo(filterBox, "edt_ilgili", {});
    edt_ozelkod1 = filterCombo(filterBox, "edt_ozelkod1", {});
    edt_ozelkod2 = lineEdit(filterBox, "edt_ozelkod2");
    edt_ozelkod3 = lineEdit(filterBox, "edt_ozelkod3");
    edt_durumu = filterCombo(filterBox, "edt_durumu", {});
    ComboBox5 = filterCombo(filterBox, "ComboBox5", CallList::results());
    chk_mailli = new QCheckBox(QStringLiteral("Mailli Olanlar"), filterBox);
    chk_cepli = new QCheckBox(QStringLiteral("Cep Nosu Olanlar"), filterBox);
    chk_aramatarihibos = new QCheckBox(QStringLiteral("Arama Tarihi Boş Olanlar"), filterBox);
    chk_ozelkodfarkli = new QCheckBox(QStringLiteral("Özel Kod1 den farklı Olanlar"), filterBox);
    BitBtn2 = button(filterBox, "BitBtn2", QStringLiteral("Listele"));
    // Puts the two ends of a range side by side. The layout has no parent at first; it gets its
    // owner when put adds it to the grid layout.
    const auto pair = [](QWidget* a, QWidget* b) {
        auto* l = new QHBoxLayout;
        l->addWidget(a);
        l->addWidget(b);
        return l;
    };
    int row = 0;
    // Places a label and its field in the current row. Each logical column takes two grid columns:
    // 0 uses 0 and 1, and 1 uses 2 and 3. Since row is captured by reference, the ++row between
    // the calls moves later fields down. The compile-time branch is needed because a range arrives
    // as a layout and a single field as a widget.
    const auto put = [&](int column, const QString& label, auto* what) {
        filterLayout->addWidget(new QLabel(label, filterBox), row, column * 2);
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(what)>>)
            filterLayout->addLayout(what, row, column * 2 + 1);
        else
            filterLayout->addWidget(what, row, column * 2 + 1);
    };
    put(0, QStringLiteral("Liste "), edt_kayitturu);
    put(1, QStringLiteral("Sonuc"), ComboBox5);
    ++row;
    put(0, QStringLiteral("Müş. Tipi"), edt_musteritipi);
    put(1, QStringLiteral("Durumu"), edt_durumu);
    ++row;
    put(0, QStringLiteral("Meslek"), ComboBox3);
    put(1, QStringLiteral("Arayan"), edt_ilgili);
    ++row;
    put(0, QStringLiteral("Kayıt No"), pair(edt_firma_kodu1, edt_firma_kodu2));
    put(1, QStringLiteral("Arama Nedeni"), ComboBox4);
    ++row;
    put(0, QStringLiteral("Arama T."), pair(edt_SONFATURATARIHI1, edt_SONFATURATARIHI2));
    put(1, QStringLiteral("Call Grubu 1"), ComboBox8);
    ++row;
    put(0, QStringLiteral("K.Tarih"), pair(edt_tarih1, edt_tarih2));
    put(1, QStringLiteral("İl"), ComboBox2);
    ++row;
    put(0, QStringLiteral("Özel Kod 1"), edt_ozelkod1);
    put(1, QStringLiteral("İlçe"), ComboBox1);
    ++row;
    put(0, QStringLiteral("Özel Kod 2"), edt_ozelkod2);
    put(1, QStringLiteral("Özel Kod 3"), edt_ozelkod3);
    ++row;
    // Each check box spans a label column and its field column, so the two boxes in a row line up
    // with the fields above.
    filterLayout->addWidget(chk_mailli, row, 0, 1, 2);
    filterLayout->addWidget(chk_cepli, row, 2, 1, 2);
    ++row;
    filterLayout->addWidget(chk_aramatarihibos, row, 0, 1, 2);
    filterLayout->addWidget(chk_ozelkodfarkli, row, 2, 1, 2);
    ++row;
    filterLayout->addWidget(BitBtn2, row, 3);
    pageLayout->addWidget(filterBox, 3);

    // " Listeye Sms - Email Gönderme "
    auto* sendBox = new QGroupBox(QStringLiteral(" Listeye Sms - Email Gönderme "), page);
    auto* sendLayout = new QVBoxLayout(sendBox);
    sendLayout->addWidget(new QLabel(QStringLiteral("Gönderilecek Mesaj Metni"), sendBox));
    Memo2 = new QPlainTextEdit(sendBox);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    sendLayout->addWidget(Memo2, 1);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("Cep Sms için Toplam 160 Karekter"), sendBox));
    counter->addStretch();
    Label69 = new QLabel(QStringLiteral("0"), sendBox);
    Label69->setObjectName(QStringLiteral("Label69"));
    Label70 = new QLabel(QStringLiteral("/"), sendBox);
    Label73 = new QLabel(QString::number(SmsText::kLimit), sendBox);
    Label73->setObjectName(QStringLiteral("Label73"));
    for (QLabel* l : {Label69, Label70, Label73}) counter->addWidget(l);
    sendLayout->addLayout(counter);
    auto* form = new QFormLayout;
    edt_mailkonusu = lineEdit(sendBox, "edt_mailkonusu");
    form->addRow(QStringLiteral("Email Konu"), edt_mailkonusu);
    CheckBox4 = new QCheckBox(QStringLiteral("Gönderirken Firma Adını dikkate al"), sendBox);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    form->addRow(CheckBox4);
    m_accountBoxes = SmsAccountBoxes::make(sendBox, m_client.operators().names(), "ComboBox6");
    // These members are second names for the boxes held in m_accountBoxes; sending reads them
    // through m_accountBoxes.account().
    ComboBox6 = m_accountBoxes.provider;
    edt_kullanici = m_accountBoxes.user;
    edt_sifre = m_accountBoxes.password;
    edt_clientkodu = m_accountBoxes.clientCode;
    edt_imza = m_accountBoxes.signature;
    form->addRow(QStringLiteral("Operatör"), ComboBox6);
    form->addRow(QStringLiteral("Kullanıcı"), edt_kullanici);
    form->addRow(QStringLiteral("Şifre"), edt_sifre);
    form->addRow(QStringLiteral("Client Kodu"), edt_clientkodu);
    form->addRow(QStringLiteral("İmza:"), edt_imza);
    sendLayout->addLayout(form);
    // Holds the provider's reply to the last SMS run. It is hidden and in no layout; sendBox owns
    // it as its parent.
    mem_cevap = new QPlainTextEdit(sendBox);
    mem_cevap->setObjectName(QStringLiteral("mem_cevap"));
    mem_cevap->hide();
    ProgressBar1 = new QProgressBar(sendBox);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    sendLayout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    BitBtn3 = button(sendBox, "BitBtn3", QStringLiteral("Sms Gönder"));
    BitBtn10 = button(sendBox, "BitBtn10", QStringLiteral("E-mail Gönder"));
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn10);
    sendLayout->addLayout(buttons);
    pageLayout->addWidget(sendBox, 2);
    PageControl1->addTab(page, QStringLiteral("Raporlar"));

    // Filter combos offer the stored values on a double-click.
    const QList<QPair<QComboBox*, const char*>> valueLists = {{ComboBox4, "ARAMANEDENI"},
                                                              {ComboBox8, "ARAMAGRUBU1"},
                                                              {ComboBox5, "SONUC"},
                                                              {edt_ozelkod1, "OZELKOD1"},
                                                              {edt_ilgili, "ARAYANADI"},
                                                              {edt_kayitturu, "LISTETURU"},
                                                              {edt_musteritipi, "MUSTERITIPI"},
                                                              {ComboBox3, "MESLEGI"},
                                                              {edt_durumu, "DURUMU"},
                                                              {ComboBox1, "ISILCE"},
                                                              {ComboBox2, "ISIL"}};
    for (const auto& [box, column] : valueLists) {
        // The property does two jobs: it names the column whose stored values are offered, and it
        // tells eventFilter that this is a filter box, whose text may change without opening an
        // entry.
        box->lineEdit()->setProperty("valueColumn", QString::fromLatin1(column));
        box->lineEdit()->installEventFilter(this);
    }
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    // Counts again on each text change, including the signature that loadData adds, so the counter
    // is right before the first key is pressed.
    connect(Memo2, &QPlainTextEdit::textChanged, this,
            [this] { showSmsCount(Memo2->toPlainText(), Label69, Label70, Label73); });
}

void Tfrm_calllist::buildCommands()
{
    // "Ara" finds an entry through the call-list picker.
    takeCommand(Arama1, [this] { btn_bulClick(); });
    auto* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    // Adds a menu command. One with a shortcut is also added to the window itself, so that the key
    // does not depend on the menu; an empty key sequence skips that step.
    const auto item = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(tools, QStringLiteral("Kayıtları Düzenle"), {}, [this] { KayitlariDuzenle1Click(); });
    item(tools, QStringLiteral("Tablo AyarlarınıKaydet"), {}, [this] { saveGridLayout(); });
    item(tools, QStringLiteral("Görüşme Aç"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GorusmeAc1Click(); });
    item(tools, QStringLiteral("Görüşüldü"), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { Gorusuldu1Click(); });
    item(tools, QStringLiteral("İş Emri Oluştur"), {}, [this] { IsEmriOlustur1Click(); });
    item(tools, QStringLiteral("Görev Oluştur"), {}, [this] { GorevOlustur1Click(); });
    item(tools, QStringLiteral("Cari Kart Oluştur"), {}, [this] { CariKartOlustur1Click(); });
    item(tools, QStringLiteral("İçeriye Veri Al"), {}, [this] { IceriyeVeriAl1Click(); });
    item(tools, QStringLiteral("Listeyi Güncelle"), QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { ListeyiGuncelle1Click(); });

    auto* reports = menuBar->addMenu(QStringLiteral("Rapor İşlemleri"));
    // The report gets the statement behind the list, while the exports below work on the loaded
    // dataset and follow the grid's header.
    item(reports, QStringLiteral("Rapor"), {}, [this] { m_outputs->rapor(m_listed); });
    item(reports, QStringLiteral("Raporlama"), {}, [this] { m_outputs->raporlama(); });
    item(reports, QStringLiteral("Ecxele Aktar"), {}, [this] {
        m_outputs->excelAktar([this] { return ExportTable::fromDataset(dataset(), grid->horizontalHeader()); },
                              windowTitle());
    });
    item(reports, QStringLiteral("Excele Aktar2"), {},
         [this] { m_outputs->excelAktar2(dataset(), windowTitle(), grid->horizontalHeader()); });
    item(reports, QStringLiteral("Call List Bas"), {}, [this] { CallListBas1Click(); });
    item(reports, QStringLiteral("Arama Listesi"), {}, [this] { AramaListesi1Click(); });
    item(reports, QStringLiteral("Dışarıya Ver"), {}, [this] {
        m_outputs->disariyaVer([this] { return ExportTable::fromDataset(dataset(), grid->horizontalHeader()); },
                               windowTitle());
    });
    item(reports, QStringLiteral("Secilenleri Getir"), {}, [this] { SecilenleriGetir1Click(); });

    btn_gorus = button(this, "btn_gorus", QStringLiteral("Görüş"), QStringLiteral("Görüşme-Arama Ekranı Ctrl+G"));
    btn_yazdir = button(this, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Call List Bas"));
    btn_verial = button(this, "btn_verial", QStringLiteral("Veri Al"), QStringLiteral("İçeriye Veri Al"));
    // The "Hızlı Menu" box (a shared command) at the right end.
    auto* quickMenu = new QWidget(this);
    // This name is the one given in windowDefinition; the widget is left empty here and just keeps
    // the place in the bar.
    quickMenu->setObjectName(QStringLiteral("pnl_hizlimenu"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(btn_gorus);
    bar->addWidget(btn_yazdir);
    bar->addWidget(btn_verial);
    bar->addStretch();
    bar->addWidget(quickMenu);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // The bar goes straight above the tabs, so PageControl1 must already be in the main layout.
    main->insertLayout(main->indexOf(PageControl1), bar);
    connect(btn_gorus, &QPushButton::clicked, this, [this] { GorusmeAc1Click(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { CallListBas1Click(); });
    connect(btn_verial, &QPushButton::clicked, this, [this] { IceriyeVeriAl1Click(); });
}

// Makes a new CallList on each call from the session's database and context, so no state is
// carried from one command to the next.
CallList Tfrm_calllist::book() const
{
    return CallList(m_session.db, m_session.ctx);
}

// Opens the list and then prepares the sending box. The account settings are read before the boxes
// are filled and before the signature is added to the message, because both take their values from
// them.
void Tfrm_calllist::loadData()
{
    openList(book().list(ownRecordsOnly()));
    SmsAccount a;
    a.applySettingsFile(m_session.ctx.programyolu);
    m_accountBoxes.show(a);
    Memo2->setPlainText(SmsText::withSignature(Memo2->toPlainText(), a.signature));
    showMaximized();
}

// Opens a statement in the grid and, with a key above 0, moves to that entry. An error is reported
// and the method still goes on to rowChanged, so the panel and the calls grid match whatever the
// dataset then holds. The remembered statement also serves the "Rapor" command.
void Tfrm_calllist::openList(const columns::ListStatement& statement, qint64 key)
{
    m_listed = statement;
    runReportingErrors(messages(), [&] {
        statement.openIn(dataset());
        dataset().fetchAll();
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
    });
    rowChanged();
}

void Tfrm_calllist::rowChanged()
{
    // While an entry is being typed, a move in the grid must not replace its values, nor m_row,
    // which a save will use.
    if (!isRecordLocked()) return;
    // Filling the editors would otherwise look like typing to the edited hook, which would then
    // try to open the entry for change.
    m_filling = true;
    m_row = hasRecord() ? CallList::records().fromDataset(dataset()) : RecordValues{};
    // The key is set separately from the columns; calls, saves and removals go by it. On an empty
    // list the record stays blank, which clears the editors.
    if (hasRecord()) m_row.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_editors.fill(m_row);
    m_filling = false;
    showCalls();
}

// Loads the calls of the entry in m_row, and moves to one of them when its key is given.
// rowChanged calls it after m_row is filled; changeCallCell calls it with the key of the call just
// written.
void Tfrm_calllist::showCalls(qint64 key)
{
    runReportingErrors(messages(), [&] {
        // The grid lets go of m_calls before it is closed or reopened, so it does not read rows
        // that are being replaced. With no entry, or after an error on the way, the grid stays
        // detached and shows no calls of the previous entry.
        grd_arama->setDataset(nullptr);
        if (!hasRecord()) {
            m_calls->close();
            return;
        }
        book().callsOf(m_row.key).openIn(*m_calls);
        m_calls->fetchAll();
        // The start and end columns keep the call's time of day.
        m_calls->setDisplayFormat(QStringLiteral("ARAMABASSAATI"), QStringLiteral("hh:nn"));
        m_calls->setDisplayFormat(QStringLiteral("ARAMABITSAATI"), QStringLiteral("hh:nn"));
        if (key > 0) m_calls->locate(QStringLiteral("KAYITNO"), key);
        grd_arama->setDataset(m_calls.get());
        // Hiding a column affects the view alone: changeCallCell takes the key from the dataset by
        // field name, not from what is visible.
        grd_arama->setVisibleColumns(
            {QStringLiteral("KAYITNO"), QStringLiteral("ARAMABASTARIHI"), QStringLiteral("ARAYANADI"),
             QStringLiteral("SONUC"), QStringLiteral("ARAMASONUCU"), QStringLiteral("SATILANURUN"),
             QStringLiteral("ARANANTEL"), QStringLiteral("ACIKLAMA1"), QStringLiteral("ACIKLAMA2"),
             QStringLiteral("ARAMABASSAATI"), QStringLiteral("ARAMABITSAATI"), QStringLiteral("ARAMASURESI"),
             QStringLiteral("SONRAKIARAMATARIHI"), QStringLiteral("SONRAKIARAMANOTU")});
        const QList<QPair<const char*, const char*>> captions = {{"KAYITNO", "K.NO"},
                                                                 {"ARAMABASTARIHI", "TARİH"},
                                                                 {"ARAMASONUCU", "GÖRÜŞME SONUCU"},
                                                                 {"SATILANURUN", "SAT. URUN"},
                                                                 {"ARANANTEL", "TEL"},
                                                                 {"ARAMABASSAATI", "B.SAATI"},
                                                                 {"ARAMABITSAATI", "BIT.SAATI"},
                                                                 {"ARAMASURESI", "SURESI"},
                                                                 {"SONRAKIARAMATARIHI", "2.TARIHI"},
                                                                 {"SONRAKIARAMANOTU", "2.ARAMA NOTU"}};
        // The field names are plain ASCII, but the captions hold Turkish letters and need the
        // UTF-8 conversion.
        for (const auto& [field, caption] : captions)
            grd_arama->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    });
}

bool Tfrm_calllist::changeCallCell(int row, const QString& field, const QString& text)
{
    // A call is changed only while the entry is not being edited, and under the change right.
    if (!isRecordLocked() || !frame().require(Right::DEGISTIRME)) return false;
    if (row < 0 || row >= m_calls->rowCount()) return false;
    // The key is read from the row typed in, which may differ from the current row of m_calls.
    const qint64 key = m_calls->value(row, m_calls->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    RecordOutcome outcome;
    if (!runReportingErrors(messages(),
                            [&] { outcome = CallLog(m_session.db, m_session.ctx).changeCell(key, field, text); }))
        return false;
    // An outcome that is not done can come without a message; the cell is then refused silently.
    // Database errors were already reported just above.
    if (!outcome.done()) {
        if (!outcome.message.isEmpty()) messages().warning(outcome.message);
        return false;
    }
    // Reloads the calls to show the stored value and returns to the same call.
    showCalls(key);
    return true;
}

// Combines m_row with what the editors hold, typed but unsaved values included. It is empty when
// the editors cannot be read, and the callers then stop before anything is stored.
std::optional<RecordValues> Tfrm_calllist::currentEntry()
{
    return m_editors.read(m_row, messages());
}

bool Tfrm_calllist::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Returns the editor of a field, and brings the first tab forward if the field lies on the entry
// panel, where it could be hidden behind another tab. A field outside the panel is returned
// without changing the tab.
QWidget* Tfrm_calllist::fieldControl(const QString& field)
{
    QWidget* w = m_editors.editor(field);
    if (w && !panel->isAncestorOf(w)) return w;
    if (w) PageControl1->setCurrentIndex(0);
    return w;
}

bool Tfrm_calllist::mayRun(Command command)
{
    // A save of a stored entry is a change.
    if (command == Command::Save) return isNewRecord() || frame().require(Right::DEGISTIRME);
    return RecordWindow::mayRun(command);
}

// Opens the entry for change unless it is open already. Callers must stop when this is false, as
// the fields would then be written in a locked entry.
bool Tfrm_calllist::editCurrent()
{
    if (!isRecordLocked()) return true;
    return btn_degistirClick();
}

RecordOutcome Tfrm_calllist::newRecord()
{
    // The starting values go in under m_filling, so they do not count as typing. Nothing is stored
    // yet; the first tab is shown because the main fields are there.
    m_filling = true;
    m_row = book().newEntry();
    m_editors.fill(m_row);
    m_filling = false;
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

// Asks first, then reads the editors and stores. Both a "no" and unreadable fields end as
// "nothing", which is neither a success nor an error message of its own.
RecordOutcome Tfrm_calllist::saveRecord(bool isNew)
{
    if (!messages().question(CallList::kSaveQuestion)) return RecordOutcome::nothing();
    std::optional<RecordValues> entry = currentEntry();
    if (!entry) return RecordOutcome::nothing();
    // Key 0 marks the entry as not stored yet, whatever key the record still carries.
    if (isNew) entry->key = 0;
    return book().save(*entry);
}

RecordOutcome Tfrm_calllist::removeRecord()
{
    return book().remove(m_row.key);
}

void Tfrm_calllist::afterSave(const RecordOutcome& outcome)
{
    // Goes back to the general list instead of m_listed: a filter in use is dropped, as the saved
    // entry might not match it and could not be found again.
    openList(book().list(ownRecordsOnly()), outcome.key);
}

void Tfrm_calllist::afterRemove(const RecordOutcome&)
{
    openList(book().list(ownRecordsOnly()));
}

void Tfrm_calllist::afterCancel()
{
    // Puts the stored values back over the typed ones. This works only once the panel is locked
    // again, since rowChanged leaves an open one alone.
    rowChanged();
}

bool Tfrm_calllist::btn_bulClick()
{
    if (!isRecordLocked() || !pickEntry) return false;
    const std::optional<qint64> key = pickEntry();
    if (!key) return false;
    // The search covers the list as it is now. An entry the picker offers but the current filter
    // leaves out is not found, and the method returns false with the list unchanged.
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) return false;
    rowChanged();
    return true;
}

bool Tfrm_calllist::GorusmeAc1Click()
{
    // A call log belongs to a stored entry, so one without a key, such as a new one, cannot open
    // it.
    if (!hasRecord() || m_row.key <= 0) return false;
    return openWindow(shell::CallLogRequest{m_row.key, CallList::customerName(m_row)});
}

// Marks the current entry as talked to. It writes straight to the database, so it needs the panel
// locked; otherwise the reopened list would part from the values being typed.
bool Tfrm_calllist::Gorusuldu1Click()
{
    if (!hasRecord() || !isRecordLocked()) return false;
    if (!frame().require(Right::DEGISTIRME)) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().markTalked(m_row.key); })) return false;
    // rowChanged takes m_row from the reopened dataset, which returns to this entry by its key.
    // The general list is opened, so a filter is dropped here too.
    openList(book().list(ownRecordsOnly()), m_row.key);
    return outcome.done();
}

bool Tfrm_calllist::CariKartOlustur1Click()
{
    // Stored entries alone qualify: with an open panel the account could be made from values that
    // are later cancelled.
    if (!hasRecord() || !isRecordLocked()) return false;
    if (!frame().require(Right::EKVERIGIR)) return false;
    const std::optional<RecordValues> entry = currentEntry();
    if (!entry) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().createAccount(*entry); })) return false;
    // A message can come with success as well as with refusal, so the outcome decides which kind
    // of box is shown.
    if (!outcome.message.isEmpty()) {
        if (outcome.done())
            messages().information(outcome.message);
        else
            messages().warning(outcome.message);
    }
    return outcome.done();
}

// Runs the import window and returns how many rows it wrote; 0 also stands for an open panel or a
// missing right. The list is reopened only if rows were written, so a cancelled import keeps the
// current filter.
int Tfrm_calllist::IceriyeVeriAl1Click()
{
    if (!isRecordLocked()) return 0;
    if (!frame().require(Right::VERIAL)) return 0;
    const SheetImport import = book().importer();
    SheetImportWindow wizard(import, m_session.db.defaultTransaction(), messages(),
                             QDir(m_session.ctx.programyolu).filePath(QStringLiteral("error.log")), this);
    // showImport takes the place of the modal run when it is set, and gets the prepared window to
    // work with.
    if (showImport)
        showImport(wizard);
    else
        wizard.exec();
    if (wizard.written() > 0) openList(book().list(ownRecordsOnly()), 0);
    return wizard.written();
}

bool Tfrm_calllist::IsEmriOlustur1Click()
{
    if (!hasRecord() || !pickAccount) return false;
    // The worker is chosen before the editors are read, so cancelling leaves without any message
    // about the fields.
    const auto staff = pickAccount(QStringLiteral("PERSONEL ARAMA"), true);
    if (!staff) return false;
    const std::optional<RecordValues> entry = currentEntry();
    if (!entry) return false;
    qint64 key = 0;
    // The order is made from the entry as it stands in the editors, so unsaved changes flow into
    // it. Code and name both come from the chosen staff card. On an error key stays 0 and the
    // status line is not changed.
    if (!runReportingErrors(messages(), [&] {
            key = book().addWorkOrder(*entry, staff->value(QStringLiteral("CARIKOD")),
                                      staff->value(QStringLiteral("FIRMA_ADI")));
        }))
        return false;
    statusBar->showMessage(QStringLiteral("İş Emri Oluşturuldu."));
    return key > 0;
}

bool Tfrm_calllist::GorevOlustur1Click()
{
    if (!hasRecord()) return false;
    const std::optional<RecordValues> entry = currentEntry();
    if (!entry) return false;
    // The task starts from the values in the editors; CallList turns them into the request, and
    // the window opened for it does the rest.
    return openWindow(book().taskRequest(*entry));
}

bool Tfrm_calllist::KayitlariDuzenle1Click()
{
    if (!rights().has(Right::OZELYETKI1)) return false;
    // Works on each entry in the current list, not just the marked ones, so the filter decides how
    // far the command reaches.
    const QList<qint64> keys = listedKeys();
    if (!runReportingErrors(messages(), [&] { book().completeAll(keys); })) return false;
    // A refresh keeps the statement, so the entries just worked on are still the ones shown.
    // rowChanged then updates the panel from the new values.
    dataset().refresh();
    rowChanged();
    return true;
}

void Tfrm_calllist::ListeyiGuncelle1Click()
{
    // Taken before the refresh: reloading can move the current row, which runs rowChanged and
    // overwrites m_row.
    const qint64 key = m_row.key;
    runReportingErrors(messages(), [&] {
        dataset().refresh();
        dataset().fetchAll();
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
    });
    rowChanged();
}

// Collects the keys of the listed entries in list order. The dataset is fetched to its end first,
// as rowCount would otherwise cover just the rows read so far. The current row is moved along and
// put back afterwards, so the window ends on the entry where it began.
QList<qint64> Tfrm_calllist::listedKeys()
{
    QList<qint64> keys;
    if (!hasRecord()) return keys;
    dataset().fetchAll();
    const int current = dataset().currentRow();
    for (int row = 0; row < dataset().rowCount(); ++row) {
        dataset().setCurrentRow(row);
        keys << dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    }
    dataset().setCurrentRow(current);
    return keys;
}

void Tfrm_calllist::btn_carikodClick()
{
    if (!pickAccount) return;
    const auto card = pickAccount(QStringLiteral("Müşteri-Firma Seciniz"), false);
    // Editing begins after a card is chosen, so a cancelled pick does not unlock the entry. The
    // editors are read after that, so that fields the card does not touch keep their typed values.
    if (!card || !editCurrent()) return;
    std::optional<RecordValues> typed = currentEntry();
    if (!typed) return;
    RecordValues& r = *typed;
    CallList::takeAccount(r, *card);
    const qint64 key = m_row.key;
    m_filling = true;
    m_editors.fill(r);
    m_filling = false;
    m_row.key = key;
}

// Sets the caller's code and name from a chosen user, opening the entry for change first if
// needed.
void Tfrm_calllist::BitBtn5Click()
{
    if (!pickCaller) return;
    const auto user = pickCaller();
    if (!user || !editCurrent()) return;
    m_editors.setText(QStringLiteral("ARAYANKODU"), user->first);
    // No page built here has an editor for ARAYANKODU, so the code is put in m_row, which
    // currentEntry hands to the reading of the editors. The visible name alone would not carry it.
    m_row.set(QStringLiteral("ARAYANKODU"), user->first);
    m_editors.setText(QStringLiteral("ARAYANADI"), user->second);
}

void Tfrm_calllist::pickValue(const QString& column)
{
    if (!pickDistinct) return;
    const std::optional<QString> value = pickDistinct(column);
    if (!value) return;
    // Comes after the pick, so closing the value list without a choice leaves the entry locked.
    if (isRecordLocked() && !editCurrent()) return;
    m_editors.setText(column, *value);
}

// Turns a double-click into an offer of stored values. Filter boxes are known by their valueColumn
// property and handled first, whatever the panel's state; fields of the entry respond only while
// it is open. Other events, and double-clicks elsewhere, go on to the base window.
bool Tfrm_calllist::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString filterColumn = watched->property("valueColumn").toString();
        if (!filterColumn.isEmpty() && pickDistinct) {
            if (const std::optional<QString> value = pickDistinct(filterColumn))
                if (auto* e = qobject_cast<QLineEdit*>(watched)) e->setText(*value);
            // The event is used up even when nothing was chosen, so the line edit does not also
            // select a word.
            return true;
        }
        QString column = m_editors.columnOf(watched);
        // For a combo the watched object is its inner line edit, which is not an editor itself;
        // its parent, the combo, leads to the column.
        if (column.isEmpty()) column = m_editors.columnOf(watched->parent());
        if (valueListColumns().contains(column) && !isRecordLocked()) {
            pickValue(column);
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// Gathers the filter boxes into one record. The four dates are read first, and if they cannot be
// read the result is empty, so the caller leaves the list as it is.
std::optional<CallListFilter> Tfrm_calllist::filter()
{
    const std::optional<QList<QDate>> days =
        shell::typedinput::dates({edt_SONFATURATARIHI1, edt_SONFATURATARIHI2, edt_tarih1, edt_tarih2}, messages());
    if (!days) return std::nullopt;
    CallListFilter f;
    f.sonuc = ComboBox5->currentText();
    f.listeTuru = edt_kayitturu->currentText();
    f.durumu = edt_durumu->currentText();
    f.musteriTipi = edt_musteritipi->currentText();
    f.meslek = ComboBox3->currentText();
    // Despite their names, the edt_firma_kodu boxes hold the range of entry numbers, labelled
    // "Kayıt No".
    f.kayitNoFrom = edt_firma_kodu1->text();
    f.kayitNoTo = edt_firma_kodu2->text();
    // The positions follow the order of the boxes passed above: 0 and 1 are the call date range,
    // typed in the edt_SONFATURATARIHI boxes, and 2 and 3 the recording date range from edt_tarih1
    // and edt_tarih2.
    f.aramaFrom = days->at(0);
    f.aramaTo = days->at(1);
    f.kayitFrom = days->at(2);
    f.kayitTo = days->at(3);
    f.aramaNedeni = ComboBox4->currentText();
    f.il = ComboBox2->currentText();
    f.ilce = ComboBox1->currentText();
    f.arayan = edt_ilgili->currentText();
    f.ozelKod1 = edt_ozelkod1->currentText();
    f.ozelKod2 = edt_ozelkod2->text();
    f.ozelKod3 = edt_ozelkod3->text();
    f.aramaGrubu1 = ComboBox8->currentText();
    f.withMail = chk_mailli->isChecked();
    f.withMobile = chk_cepli->isChecked();
    f.noCallDate = chk_aramatarihibos->isChecked();
    f.ozelKod1Different = chk_ozelkodfarkli->isChecked();
    return f;
}

void Tfrm_calllist::BitBtn2Click()
{
    // A new list while an entry is being typed would leave the panel showing an entry that the
    // grid may no longer hold.
    if (!isRecordLocked()) return;
    const std::optional<CallListFilter> f = filter();
    if (!f) return;
    openList(book().filtered(*f));
}

// Narrows the list to the marked rows. Their keys are collected before openList replaces the
// dataset, because row numbers mean nothing after that. With nothing marked the list stays as it
// is and the result is false.
bool Tfrm_calllist::SecilenleriGetir1Click()
{
    if (!isRecordLocked()) return false;
    QVariantList keys;
    // selectedRows counts a row only if it is selected across its columns; single marked cells do
    // not add a key.
    QModelIndexList rows = grid->selectionModel()->selectedRows();
    for (const QModelIndex& index : rows) {
        dataset().setCurrentRow(index.row());
        keys << dataset().value(QStringLiteral("KAYITNO"));
    }
    if (keys.isEmpty()) return false;
    openList(book().selection(keys));
    return true;
}

// Checks the report right for the two printouts and explains a refusal. They ask this before
// looking for a record, so the warning appears on an empty list too.
bool Tfrm_calllist::mayReport()
{
    if (rights().has(Right::RAPOR)) return true;
    messages().warning(kNotAuthorisedCallList);
    return false;
}

bool Tfrm_calllist::CallListBas1Click()
{
    if (!mayReport() || !hasRecord()) return false;
    // Prints the dataset as listed, so a filter or a chosen selection also limits the printout.
    return m_outputs->printLayout(QStringLiteral("calllist1.frf"), dataset());
}

bool Tfrm_calllist::AramaListesi1Click()
{
    if (!mayReport() || !hasRecord()) return false;
    return m_outputs->printLayout(QStringLiteral("aramaraporu1.frf"), dataset());
}

// Sends the text as SMS to the listed entries and returns the summary from sendBulkSms. The
// recipients are the whole current list, not the marked rows, so it should be narrowed first if
// fewer are meant. An empty list returns an empty text.
QString Tfrm_calllist::BitBtn3Click()
{
    if (!hasRecord()) return {};
    BulkSmsJob job;
    job.account = m_accountBoxes.account();
    job.text = Memo2->toPlainText();
    job.options.salutation = true;
    job.relayPauseMs = relayPauseMs;
    job.progress = ProgressBar1;
    job.sendButton = BitBtn3;
    // The salutation's name follows the check box: the firm's name when it is ticked, the person's
    // name otherwise.
    const QString nameColumn = CheckBox4->isChecked() ? QStringLiteral("FIRMAADI") : QStringLiteral("ADISOYADI");
    // Without this, rowCount could leave out entries that have not been read yet, and they would
    // get no message.
    dataset().fetchAll();
    const int current = dataset().currentRow();
    for (int row = 0; row < dataset().rowCount(); ++row) {
        dataset().setCurrentRow(row);
        job.recipients.append(
            {dataset().value(nameColumn).toString(), dataset().value(QStringLiteral("CEPTEL1")).toString(), 0, {}});
    }
    // Done before sending, so the window is back on the user's entry during the run, however long
    // it takes.
    dataset().setCurrentRow(current);
    QByteArray reply;
    const QString summary = sendBulkSms(m_client, m_session.ctx, messages(), job, &reply);
    mem_cevap->setPlainText(QString::fromUtf8(reply));
    return summary;
}

// Mails the listed entries one by one and returns how many were sent. The number in the question
// counts the rows, and those without an address are passed over: with 5 rows, 2 of them without
// one, the question says 5 and 3 mails are tried.
int Tfrm_calllist::BitBtn10Click()
{
    if (!hasRecord() || !sendMail) return 0;
    dataset().fetchAll();
    const int count = dataset().rowCount();
    if (!messages().question(QStringLiteral("Listedeki ") + QString::number(count) +
                             QStringLiteral("  adet kayda mail göndermek istiyormusunuz ? ")))
        return 0;
    int sent = 0;
    int failed = 0;
    const int current = dataset().currentRow();
    // The pause below runs an event loop inside this method, so the button is switched off until
    // the run ends.
    BitBtn10->setEnabled(false);
    for (int row = 0; row < count; ++row) {
        dataset().setCurrentRow(row);
        // Trimmed first, so an address made of blanks counts as none.
        const QString address = dataset().value(QStringLiteral("ISEMAIL")).toString().trimmed();
        if (!address.isEmpty()) {
            shell::EmailWindowRequest mail;
            mail.Edit5 = address;
            mail.Edit6 = edt_mailkonusu->text();
            // Each text is put together anew, as the greeting holds the row's name. The shared
            // message follows, then the closing words with the company's title and address from
            // the session.
            mail.Memo2 = QStringLiteral("Sayın ") + dataset().value(QStringLiteral("ADISOYADI")).toString() +
                         QLatin1Char('\n') + Memo2->toPlainText() + QStringLiteral("\n \nSaygılarımızla \n \n") +
                         m_session.ctx.sirketunvani + QLatin1Char('\n') + m_session.ctx.sirketadresi;
            if (sendMail(mail))
                ++sent;
            else
                ++failed;
        }
        // Waits between rows but not after the last: 3 rows with a pause of 500 ms wait twice,
        // 1000 ms together. The local event loop keeps the window painting, while clicks and keys
        // are held back so that no other command can start in the middle of the run.
        if (mailPauseMs > 0 && row + 1 < count) {
            QEventLoop wait;
            QTimer::singleShot(mailPauseMs, &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    BitBtn10->setEnabled(true);
    // The loop left the dataset on the last row; this returns the panel to the entry the user was
    // on.
    dataset().setCurrentRow(current);
    // The run's result: all mails went, or how many went and how many did not.
    if (failed == 0)
        messages().information(QStringLiteral("E-Mail İletilmiştir"));
    else
        messages().error(QStringLiteral("%1 mail gönderildi, %2 mail gönderilemedi.").arg(sent).arg(failed));
    return sent;
}

}  // namespace nor::messaging
