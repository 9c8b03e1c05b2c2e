/*
 * Runs the work order window: the boxes of one record, a material grid, pictures, report filters,
 * the lists below and the commands around them. Moving to a list row copies it into m_row and the
 * boxes; edits are read back over m_row, so columns without a box keep their values, and are saved
 * through WorkOrders. Material lines are stored at once through MaterialList, and their totals
 * come back into the boxes. The lock decides which way data flows: while locked the boxes follow
 * the list, while unlocked they belong to the user.
 */
#include "tfrm_isprogrami.h"

#include "accountpicker.h"
#include "captionfiles.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datecelldelegate.h"
#include "dberror.h"
#include "displayformat.h"
#include "exportdialog.h"
#include "fieldkind.h"
#include "invoicepostingerror.h"
#include "layoutprint.h"
#include "menuparameters.h"
#include "messages.h"
#include "pickerwindow.h"
#include "programfiles.h"
#include "recordframe.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/messagingrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_mysqlisprogrami.h"
#include "tfrm_stokadi_arama.h"
#include "typeddate.h"
#include "typedinput.h"
#include "urlopener.h"
#include "windowrules.h"
#include "workorderinvoicing.h"
#include "workorderlists.h"
#include "workordermails.h"
#include "workorderpages.h"
#include "workorderpictures.h"
#include "workorderprint.h"
#include "workorderreport.h"
#include "wrappingrow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace nor::translation {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
const QString kSaveQuestion = QStringLiteral("Bu İş Emri Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kNewText = QStringLiteral("YENİ SERVİS. BİLGİLERİ GİRİP KAYDETE BASINIZ.");
const QString kChangeText = QStringLiteral("SERVİS BİLGİLERİNİ DEĞİŞTİREBİLİRSİNİZ. SONRA KAYDETE BASINIZ.");
const QString kNewCustomer = QStringLiteral("YENİ");

/// Columns shown with date and time; the other date columns show the day.
const QStringList kDateTimeColumns = {QStringLiteral("ISLEMTARIHI"), QStringLiteral("RANDEVUSAATI")};

const QString kCreateList = QStringLiteral("Malzeme Listesi Oluşturmak İstiyor musunuz ? ");
const QString kSaveFirst = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");

/// A column of the material grid: its caption and the line's value; the
/// typed ones are written back into the line before it is computed.
struct MaterialColumn {
    const char* caption;
    // The type inside the returned QVariant steers the cell: a double is formatted with the
    // pattern, aligned right and checked as a number when typed, while anything else is handled as
    // text.
    std::function<QVariant(const orders::OrderLine&)> get;
    std::function<void(orders::OrderLine&, const QString&)> set;  ///< empty: read-only
    const char* pattern = "";                                     ///< how a number shows; empty for a text column
    bool day = false;                                             ///< a date cell, typed as a date
};

const char* const kMoney = "#,##0.00";
const char* const kQuantity = "0.###";  // no grouping: "1.000" would read back as one
const char* const kRate = "0.####";

// A typed cell is read before it is written back (materialCellEdited), so it reads here.
double typedNumber(const QString& text)
{
    return displayformat::parseNumber(text.trimmed());
}

// These macros build the two functions of a column from a member's name. NUMBER needs a double
// member, because cellText and materialCellEdited recognise a number cell by that type; an integer
// member would be shown without its pattern and accepted unchecked.
#define NUMBER(member) [](const orders::OrderLine& l) { return QVariant(l.member); }
#define TYPED_NUMBER(member) [](orders::OrderLine& l, const QString& t) { l.member = typedNumber(t); }
#define TEXT(member) [](const orders::OrderLine& l) { return QVariant(l.member); }
#define TYPED_TEXT(member) [](orders::OrderLine& l, const QString& t) { l.member = t.trimmed(); }
// A date column hands out finished text, and an invalid date gives an empty cell. That is why such
// a column needs its own day flag: by type alone it looks like a text column.
#define DAY(member)                                                                                   \
    [](const orders::OrderLine& l) {                                                                  \
        return QVariant(l.member.isValid() ? displayformat::formatDate(l.member.date()) : QString()); \
    }
// A typed day cell was read by materialCellEdited before it is written back.
#define TYPED_DAY(member)                                                 \
    [](orders::OrderLine& l, const QString& t) {                          \
        const QDate d = displayformat::parseDate(t.trimmed());            \
        l.member = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); \
    }

// The order here is the order of the grid's columns, and an index in one is used as an index in
// the other. MalzemeListesiAra1Click selects column 2, "Miktar", by number, so a column put in
// before it moves that cursor. An entry with an empty setter is read-only in the grid, and a
// double click on it asks for a new line. The list is built once and shared, so references to its
// entries stay valid.
const QList<MaterialColumn>& materialColumns()
{
    static const QList<MaterialColumn> columns{
        {"Stok Kodu", TEXT(STOKKODU), {}},
        {"Stok Adı", TEXT(STOKADI), {}},
        {"Miktar", NUMBER(MIKTAR), TYPED_NUMBER(MIKTAR), kQuantity},
        {"Fiyat", NUMBER(TUTAR), TYPED_NUMBER(TUTAR), kMoney},
        {"Kdv %", NUMBER(KDVORANI), TYPED_NUMBER(KDVORANI), kQuantity},
        {"Birim", TEXT(BIRIM), [](orders::OrderLine& l, const QString& t) { l.BIRIM = t.trimmed(); }},
        {"Isk 1 %", NUMBER(ISKONTOORANI), TYPED_NUMBER(ISKONTOORANI), kQuantity},
        {"Isk 2 %", NUMBER(ISKONTOORANI2), TYPED_NUMBER(ISKONTOORANI2), kQuantity},
        {"Döviz kuru", NUMBER(DOVIZKURU), TYPED_NUMBER(DOVIZKURU), kRate},
        {"P.B", TEXT(PARABIRIMI), [](orders::OrderLine& l, const QString& t) { l.PARABIRIMI = t.trimmed(); }},
        {"Toplam tutar", NUMBER(TOPLAMTUTAR), {}, kMoney},
        {"Kdv tutari", NUMBER(KDVTUTARI), {}, kMoney},
        {"Isk.Tutarı 1", NUMBER(ISKONTOTUTARI), {}, kMoney},
        {"Isk.Tutarı 2", NUMBER(ISKONTOTUTARI2), {}, kMoney},
        {"Net Tutar", NUMBER(NETTUTAR), {}, kMoney},
        {"Burut tutar", NUMBER(BURUTTUTAR), {}, kMoney},
        {"Temin Tarihi", DAY(TEMINTARIHI), TYPED_DAY(TEMINTARIHI), "", true},
        {"Teslim Tarihi", DAY(TESLIMTARIHI), {}},
        {"Teslim Miktari", NUMBER(TESLIMMIKTARI), {}, kQuantity},
        {"Kalan Miktar", NUMBER(KALANMIKTAR), {}, kQuantity},
        {"Birim Fiyat", NUMBER(BIRIMFIYATI), {}, kMoney},
        {"Marka", TEXT(MARKA), {}},
        {"Grup Kodu", TEXT(GRUPKODU), {}},
        {"Üretici", TEXT(URETICI), {}},
        {"Miktar 2", NUMBER(MIKTAR2), TYPED_NUMBER(MIKTAR2), kQuantity},
        {"2. Birim", TEXT(IKINCIBIRIM), {}},
        {"Birim Carpani", NUMBER(BIRIMCARPANI), {}, kQuantity},
        {"Sonuc", TEXT(SONUC), {}},
        {"Dövizli Tutar", NUMBER(DOVIZLITUTAR), {}, kMoney},
        {"S.Vade", NUMBER(SATISVADEGUN), {}, kQuantity},
        {"Vade Tarihi", DAY(VADETARIHI), {}},
        {"Vade Oranı", NUMBER(GUNVADEORANI), {}, kRate},
        {"A.Vade", NUMBER(ALISVADEGUN), {}, kQuantity},
        {"A.Vade Tarihi", DAY(ALIMVADETARIHI), {}},
        {"Vade Farkı", NUMBER(VADEGUNFARKI), {}, kQuantity},
        {"Vadelı Tutar", NUMBER(VADELITUTAR), {}, kMoney},
        {"A.İsk %", NUMBER(ALISISKONTOOARANI), {}, kQuantity},
        {"A.Birim Fiyat", NUMBER(ALISBIRIMFIYATI), TYPED_NUMBER(ALISBIRIMFIYATI), kMoney},
        {"A.Doviz Kuru", NUMBER(ALISDOVIZKURU), {}, kRate},
        {"A.Toplam Tutar", NUMBER(ALISTOPLAMTUTARI), {}, kMoney},
        {"Kar Tutarı", NUMBER(KARTUTARI), {}, kMoney},
        {"Kar %", NUMBER(KARORANI), {}, kQuantity},
        {"Muh.Kodu", TEXT(MUHASEBEKODU), TYPED_TEXT(MUHASEBEKODU)},
        {"DEPO", TEXT(DEPOKODU), TYPED_TEXT(DEPOKODU)},
    };
    return columns;
}

#undef NUMBER
#undef TYPED_NUMBER
#undef TEXT
#undef TYPED_TEXT
#undef DAY
#undef TYPED_DAY

QString amountText(double v)
{
    return displayformat::formatNumber(v, QString::fromLatin1(kMoney));
}

// A material cell as the grid shows it.
QString cellText(const MaterialColumn& c, const QVariant& v)
{
    // Text and date columns arrive here as strings and pass through; their pattern is empty and
    // must not reach formatNumber.
    if (v.typeId() != QMetaType::Double) return v.toString();
    return displayformat::formatNumber(v.toDouble(), QString::fromLatin1(c.pattern));
}

/// Number boxes of the work order that hold money; the others are counts.
const QStringList kMoneyColumns = {
    QStringLiteral("MALZEMETUTARI"), QStringLiteral("MALZEMEKDVTUTARI"), QStringLiteral("MALZEMEGENELTUTAR"),
    QStringLiteral("ISCILIKTUTARI"), QStringLiteral("DISALIMTUTARI"),    QStringLiteral("TOPLAMTUTAR"),
    QStringLiteral("HAKEDIS")};

// The text of a line edit, combo or memo.
QString boxText(const QWidget* box)
{
    // The three editor types are tried in turn, and any other widget reads as empty text. The
    // result is trimmed, so comparisons with a shown text have to trim that side too.
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text().trimmed();
    if (const auto* b = qobject_cast<const QComboBox*>(box)) return b->currentText().trimmed();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(box)) return m->toPlainText().trimmed();
    return {};
}

// A box's text as its column keeps it; `read` false when a date or number does not read.
QVariant typedValue(const columns::TableColumn& c, const QString& text, bool* read)
{
    *read = true;
    if (c.type == columns::ColumnType::Date) {
        // "05.03.2024 14:30" is read here with its time. "05.03.2024" does not match this format,
        // goes on to parseDate and is kept as midnight of that day.
        const QDateTime when = QDateTime::fromString(text, kDateTimeFormat);
        if (when.isValid()) return when;
        const QDate day = displayformat::parseDate(text, QDate::currentDate(), read);
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
    }
    if (c.type == columns::ColumnType::Number) {
        // An empty number box is a null value and counts as read, which lets a user clear a
        // figure; text that is no number gives null as well, but with read set to false.
        if (text.isEmpty()) return {};
        const double n = displayformat::parseNumber(text, read);
        return *read ? QVariant(n) : QVariant();
    }
    // Empty text is stored as null, so a cleared box and one that was never filled look alike in
    // the record.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

// Built anew at each call and free of window state, so materialsEditable can also use it to fetch
// the text for a locked record.
shell::ModuleWindowDefinition Tfrm_isprogrami::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("isemri");
    d.windowKey = QStringLiteral("isemri");
    d.caption = QStringLiteral("İŞ EMRİ");
    d.gridLayoutFile = QStringLiteral("ISEMRITABLOAYAR.ini");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI  İŞEMRİ KİLİTLİ .... Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    d.texts.rowLocked =
        QStringLiteral("Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.");
    d.texts.saved = QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ.");
    d.texts.deleteQuestion = QStringLiteral("Bu İş Emrini Silmek İstiyormusunuz ? ");
    const auto p = [](const char* label, const char* value) {
        return shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), {}};
    };
    // An entry's place in this list, counted from 1, is the number parameter() is asked for: 11 is
    // the search column, 14 the job text, 16 the state text, 20 the MySQL window and 24 the order
    // of the filtered list. Inserting an entry in the middle would shift the meaning of those
    // after it.
    d.parameters = {p("marka", "Marka"),
                    p("model", "Model"),
                    p("serino", "Seri No"),
                    p("urun durumu", "Ürün Durumu"),
                    p("gorev veren", "Görevi Veren"),
                    p("Bölum", "Bölüm"),
                    p("modul", "Modül"),
                    p("ozelkod1", "Özel Kod 1"),
                    p("ozelkod2", "Özel Kod 2"),
                    p("Evrakno", "Evrak No"),
                    p("ARAMA ALANI", "Cariunvan"),
                    p("Bugünün Kayıtlar Getir", "H"),
                    p("Bekleyenleri Getir", "H"),
                    p("Oto.İş Tanımı", ""),
                    p("Hızlı Arama Alanı", "Cariunvan"),
                    p("Oto. Durum Yazısı", ""),
                    p("Cep No Zorunlumu", "H"),
                    p("Email Girme Zorunlumu", "H"),
                    p("F.Yetkili Zorunlumu", "H"),
                    p("Mysql Ekranını Ac", "H"),
                    p("İlk Kapalı Getir", "H"),
                    p("Tablo Ayarlarını Kapat", "H"),
                    p("Hızlı Aramayı Çıkışta Yap", "H"),
                    p("Kayıtları Sondan Getir", "E")};
    d.shared << shell::shared::emptyText(
        QStringLiteral("<Kayıt Yok. Yeni İş Emri için Yeni ikonuna-yazısına basarak Giriş yapabilirsiniz .>"));
    return d;
}

// Builds the pages, lists, menus and toolbar and connects them; the rows are read later, in
// loadData. The order of the steps matters in several places: boxes must be in m_editors before
// they are connected or given value lists, and the menu commands must exist before their toolbar
// buttons copy their state.
Tfrm_isprogrami::Tfrm_isprogrami(shell::Session& session, Messages& messages, shell::WorkOrderRequest request,
                                 QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Tfrm_isprogrami"));
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("work.txt"), QStringLiteral("work.txt"),
                                                    QStringLiteral("work.txt")) +
                   shell::CaptionFiles::menuFiles());
    setDoneMessages(DoneMessages::StatusBar);
    resize(1200, 860);
    auto* layout = new QGridLayout(panel);
    int row = 0;
    int column = 0;
    // The customer's boxes and the document's in their groups, the others below them.
    grp_musteri = new QGroupBox(QStringLiteral("Müşteri Bilgileri"), panel);
    grp_musteri->setObjectName(QStringLiteral("grp_musteri"));
    grp_evrak = new QGroupBox(QStringLiteral("Evrak Bilgileri"), panel);
    grp_evrak->setObjectName(QStringLiteral("grp_evrak"));
    layout->addWidget(grp_musteri, 0, 0, 1, 6);
    layout->addWidget(grp_evrak, 1, 0, 1, 6);
    QGridLayout* into = new QGridLayout(grp_musteri);
    auto* documentLayout = new QGridLayout(grp_evrak);
    // Sends the boxes that follow into another grid and starts at its first cell. The variables
    // into, row and column are shared by the helpers below, so the order of the calls is the
    // layout.
    const auto section = [&](QGridLayout* next, int firstRow) {
        into = next;
        row = firstRow;
        column = 0;
    };
    // A row has three places, each made of two grid columns for caption and editor. Place 1 with
    // span 2 puts its caption in grid column 2 and its editor in columns 3 to 5; the count then
    // reaches 3 and the next box starts a new row. The caption's buddy also matters later, because
    // applyParameterCaptions finds a label by it.
    const auto place = [&](const QString& label, QWidget* editor, int span = 1) {
        auto* caption = new QLabel(label, panel);
        caption->setBuddy(editor);
        into->addWidget(caption, row, column * 2);
        into->addWidget(editor, row, column * 2 + 1, 1, span * 2 - 1);
        column += span;
        if (column >= 3) {
            column = 0;
            ++row;
        }
    };
    // The name is both the object name and the record's column. Entering the box in m_editors
    // under that name is what makes fill show the column and readControls read it back. A column
    // with a known width limits the typing, so a text cannot outgrow its field.
    const auto line = [&](const char* name, const QString& label, int span = 1) {
        auto* e = new QLineEdit(panel);
        const QString key = QString::fromLatin1(name);
        e->setObjectName(key);
        if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->width > 0)
            e->setMaxLength(c->width);
        m_editors.insert(key, e);
        place(label, e, span);
        return e;
    };
    const auto box = [&](const char* name, const QString& label, const QStringList& items) {
        auto* b = new QComboBox(panel);
        const QString key = QString::fromLatin1(name);
        b->setObjectName(key);
        // Editable, so a stored value that is not among the offered items can still be shown and
        // kept.
        b->setEditable(true);
        b->addItems(items);
        m_editors.insert(key, b);
        place(label, b);
        return b;
    };
    const auto memo = [&](const char* name, const QString& label) {
        auto* m = new QPlainTextEdit(panel);
        const QString key = QString::fromLatin1(name);
        m->setObjectName(key);
        m->setMaximumHeight(48);
        m_editors.insert(key, m);
        // A memo takes a whole row, so a partly filled one is closed first. With span 3 its editor
        // covers grid columns 1 to 5, and place() moves on to the next row by itself.
        if (column != 0) {
            column = 0;
            ++row;
        }
        place(label, m, 3);
        return m;
    };
    // Two boxes side by side under one caption, the caption the first box's.
    const auto twoBoxes = [&](const char* first, const char* second, const QString& label, int span,
                              int secondStretch) {
        auto* both = new QWidget(panel);
        auto* bothLayout = new QHBoxLayout(both);
        bothLayout->setContentsMargins(0, 0, 0, 0);
        for (const char* name : {first, second}) {
            auto* e = new QLineEdit(both);
            const QString key = QString::fromLatin1(name);
            e->setObjectName(key);
            if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->width > 0)
                e->setMaxLength(c->width);
            m_editors.insert(key, e);
            // The loop variable holds the same pointer as one of the two arguments, so comparing
            // addresses is enough to find the second box. Customer code and name are given stretch
            // 1 and 4, which leaves the name the larger share.
            bothLayout->addWidget(e, name == second ? secondStretch : 1);
        }
        place(label, both, span);
        // place() made the container the caption's buddy. The caption is handed to the first box,
        // so its keyboard focus goes to something that can be typed in.
        for (QLabel* caption : panel->findChildren<QLabel*>())
            if (caption->buddy() == both) caption->setBuddy(m_editors.value(QString::fromLatin1(first)));
    };
    twoBoxes("CARIKOD", "CARIUNVAN", QStringLiteral("Firma Kodu - Adı"), 3, 4);
    // The code is filled by the customer search together with the name and address, or by a new
    // record, and is not typed by hand.
    qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("CARIKOD")))->setReadOnly(true);
    line("ADRES", QStringLiteral("Adres"), 2);
    twoBoxes("TEL1", "CEPTEL", QStringLiteral("Tel - Cep No"), 1, 1);
    line("MUSTERIEMAIL", QStringLiteral("E-Mail"));
    line("FIRMAYETKILISI", QStringLiteral("Firma Yetkilisi"));
    twoBoxes("MUSTERIIL", "MUSTERIILCE", QStringLiteral("İl-İlçe"), 1, 1);
    line("ALTMUSTERIADI", QStringLiteral("Alt Müşteri"));
    line("ALTMUSTERITEL", QStringLiteral("Telefon"));
    line("ALTMUSTERIEMAIL", QStringLiteral("Email"));
    line("ALTMUSTERIADRESI", QStringLiteral("Adres"), 2);
    section(documentLayout, 0);
    line("KAYITNO", QStringLiteral("İş Emri No"))->setReadOnly(true);
    line("FISNO", QStringLiteral("Fiş No"))->setReadOnly(true);
    makeTypedBox(line("ISLEMTARIHI", QStringLiteral("İşlem Tarihi")), TypedBox::DateAndTime);
    makeTypedBox(line("BASLAMATARIHI", QStringLiteral("Baş. Tarihi-Saatı")), TypedBox::DateAndTime);
    makeTypedBox(line("BITISTARIHI", QStringLiteral("Bitiş Tarihi-Saatı")), TypedBox::DateAndTime);
    line("EVRAKNO", QStringLiteral("Evrak No / Tarihi"))->setReadOnly(true);
    line("EVRAKKAYITTURU", QStringLiteral("Evrak Türü"))->setReadOnly(true);
    line("PERSONELTANIMI", QStringLiteral("Per.Tanımı"));
    line("BOLGEKODU", QStringLiteral("Bölge"));
    section(layout, 2);
    line("PERSONELKODU", QStringLiteral("Personel Kodu"))->setReadOnly(true);
    line("PERSONELADI", QStringLiteral("Personel"));
    line("ISTURU", QStringLiteral("İş Tanımı"));
    line("VERILENGUNSAYISI", QStringLiteral("Verilen Gün"));
    line("GUNSAYISI", QStringLiteral("İş Günü"))->setReadOnly(true);
    box("SONUC", QStringLiteral("SONUC"), WorkOrders::states());
    box("DURUMU", QStringLiteral("DURUM"), WorkOrders::progress());
    box("GARANTIDURUMU", QStringLiteral("Garanti"), {QString(), QStringLiteral("E"), QStringLiteral("H")});
    box("SERVISSEKLI", QStringLiteral("Servis Şekli"), WorkOrders::entryList(QStringLiteral("SERVISSEKLI")));
    box("ONEMSEVIYESI", QStringLiteral("Önem Seviyesi"), WorkOrders::entryList(QStringLiteral("ONEMSEVIYESI")));
    line("KAYDIALANADI", QStringLiteral("Kaydı Alan"));
    // "Yeni Müşteri" beside who took the record, so that Tab reaches it before the notes.
    CheckBox1 = new QCheckBox(QStringLiteral("Yeni Müşteri"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Uses the cell the last box left behind: "Önem Seviyesi" and "Kaydı Alan" fill places 0 and 1
    // of their row, so the check box stands in place 2. Adding a box above moves it along. The
    // step to 3 afterwards tells the following memo that this row is in use.
    layout->addWidget(CheckBox1, row, column * 2, 1, 2);
    ++column;
    memo("SIKAYET", QStringLiteral("SORUN - ŞİKAYET"));
    memo("COZUM", QStringLiteral("ÇÖZÜM"));
    memo("ACIKLAMA", QStringLiteral("Açıklama"));
    ++row;
    lbl_garanti = new QLabel(QStringLiteral("Garanti Kapsamında Ücretsiz"), this);
    lbl_garanti->setObjectName(QStringLiteral("lbl_garanti"));
    lbl_garanti->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_uyari = new QLabel(QStringLiteral("Uyarısı Var"), this);
    lbl_uyari->setObjectName(QStringLiteral("lbl_uyari"));
    lbl_uyari->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    lbl_teslim = new QLabel(QStringLiteral("Zamanında Tesim Alınmadı"), this);
    lbl_teslim->setObjectName(QStringLiteral("lbl_teslim"));
    lbl_teslim->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    layout->addWidget(lbl_teslim, row, 0, 1, 2);
    layout->addWidget(lbl_garanti, row, 2, 1, 2);
    layout->addWidget(lbl_uyari, row, 4, 1, 2);
    // The three labels stay hidden until showFlags decides about them for a record that is shown.
    lbl_garanti->hide();
    lbl_uyari->hide();
    lbl_teslim->hide();

    // The pages: the entry panel is the first; the others follow the lock as it does.
    // They sit in a band of fixed height above the list, scrolled when a page
    // needs more; the band keeps the list its rows (see followPage).
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pnl_ust = new QScrollArea(this);
    pnl_ust->setObjectName(QStringLiteral("pnl_ust"));
    pnl_ust->setFrameShape(QFrame::NoFrame);
    pnl_ust->setWidgetResizable(true);
    pnl_ust->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes the panel's place in its old layout first. addTab gives the panel a
    // new parent, and after that the old layout could no longer be reached through it.
    panel->parentWidget()->layout()->replaceWidget(panel, pnl_ust);
    pnl_ust->setWidget(pages);
    pages->addTab(panel, QStringLiteral("Genel Bilgiler"));

    pnl_cikis = new QWidget(pages);
    pnl_cikis->setObjectName(QStringLiteral("pnl_cikis"));
    auto* exitLayout = new QGridLayout(pnl_cikis);
    addEditor(pnl_cikis, exitLayout, 0, 0, "HAKEDIS", QStringLiteral("Personel Primi"));
    addEditor(pnl_cikis, exitLayout, 0, 1, "HAKEDISCHATSINMI", QStringLiteral("C.H"));
    addEditor(pnl_cikis, exitLayout, 1, 0, "ISCILIKTUTARI", QStringLiteral("İşçilik Tutarı"));
    addEditor(pnl_cikis, exitLayout, 1, 1, "DISALIMTUTARI", QStringLiteral("Dış Alım Tutarı"));
    addEditor(pnl_cikis, exitLayout, 2, 0, "MALZEMEGENELTUTAR", QStringLiteral("Malz.Toplamı"), true);
    addEditor(pnl_cikis, exitLayout, 2, 1, "TOPLAMTUTAR", QStringLiteral("Genel Toplam"));
    addEditor(pnl_cikis, exitLayout, 3, 0, "MUSTERICH", QStringLiteral("Müşteri CH"));
    addEditor(pnl_cikis, exitLayout, 3, 1, "MUSTERIODEMEATMA", QStringLiteral("Ödeme İşle"));
    addEditor(pnl_cikis, exitLayout, 4, 0, "MUSTERIODEMEYAPTI", QStringLiteral("Ödeme Yaptı"));
    addEditor(pnl_cikis, exitLayout, 4, 1, "FATURAKESILDIMI", QStringLiteral("Fat.Kesildi mi ?"));
    addEditor(pnl_cikis, exitLayout, 5, 0, "FATURANO", QStringLiteral("Fatura No"));
    addEditor(pnl_cikis, exitLayout, 5, 1, "FATURATARIHI", QStringLiteral("Fatura Tarihi"));
    addEditor(pnl_cikis, exitLayout, 6, 0, "GOREVVERENADI", QStringLiteral("Görevi Veren"), true);
    btn_gorevveren = new QPushButton(QStringLiteral("Görev Veren Arama"), pnl_cikis);
    btn_gorevveren->setObjectName(QStringLiteral("btn_gorevveren"));
    exitLayout->addWidget(btn_gorevveren, 6, 2);
    connect(btn_gorevveren, &QPushButton::clicked, this, [this] { GorevVerenAra1Click(); });
    btn_faturalastir1 = new QPushButton(QStringLiteral("Malzeme Listesini Faturalaştır"), pnl_cikis);
    btn_faturalastir1->setObjectName(QStringLiteral("btn_faturalastir1"));
    exitLayout->addWidget(btn_faturalastir1, 7, 0, 1, 2);
    exitLayout->setRowStretch(8, 1);
    pages->addTab(pnl_cikis, QStringLiteral("Çıkış İşlemi"));
    // The signal editingFinished comes from the user leaving or confirming a box, not from
    // setText. Filling the boxes with a record therefore leaves the stored grand total alone until
    // someone edits an amount.
    for (const char* total : {"ISCILIKTUTARI", "DISALIMTUTARI", "MALZEMEGENELTUTAR"})
        connect(qobject_cast<QLineEdit*>(m_editors.value(QString::fromLatin1(total))), &QLineEdit::editingFinished,
                this, [this] { recomputeTotal(); });

    pnl_malzeme = new QWidget(pages);
    pnl_malzeme->setObjectName(QStringLiteral("pnl_malzeme"));
    auto* materialLayout = new QVBoxLayout(pnl_malzeme);
    auto* amounts = new QGridLayout;
    addEditor(pnl_malzeme, amounts, 0, 0, "MALZEMETUTARI", QStringLiteral("Malzeme Tutarı"), true);
    // "Kdv % - Tutarı": the rate and its amount side by side, under one caption.
    addEditor(pnl_malzeme, amounts, 0, 1, "MALZEMEKDVORANI", QStringLiteral("Kdv % - Tutarı"), true)
        ->setMaximumWidth(70);
    // Has no caption text of its own, because the caption of the rate beside it names both boxes.
    addEditor(pnl_malzeme, amounts, 0, 2, "MALZEMEKDVTUTARI", QString(), true);
    lbl_satirsayisi = new QLabel(pnl_malzeme);
    lbl_satirsayisi->setObjectName(QStringLiteral("lbl_satirsayisi"));
    amounts->addWidget(lbl_satirsayisi, 1, 0, 1, 2);
    btn_satirsil = new QPushButton(QStringLiteral("Satır Sil"), pnl_malzeme);
    btn_satirsil->setObjectName(QStringLiteral("btn_satirsil"));
    amounts->addWidget(btn_satirsil, 1, 2);
    btn_faturalastir2 = new QPushButton(QStringLiteral("Malzeme Listesini Faturalaştır"), pnl_malzeme);
    btn_faturalastir2->setObjectName(QStringLiteral("btn_faturalastir2"));
    amounts->addWidget(btn_faturalastir2, 1, 3, 1, 2);
    materialLayout->addLayout(amounts);
    grd_malzeme = new QTableView(pnl_malzeme);
    grd_malzeme->setObjectName(QStringLiteral("grd_malzeme"));
    m_materialModel = new QStandardItemModel(this);
    QStringList captions;
    for (const MaterialColumn& c : materialColumns()) captions << QString::fromUtf8(c.caption);
    m_materialModel->setHorizontalHeaderLabels(captions);
    grd_malzeme->setModel(m_materialModel);
    QList<int> dayColumns;
    // The columns with the day flag are given the date editor; their positions come from the
    // column table, so a moved column needs no change here.
    for (int i = 0; i < materialColumns().size(); ++i)
        if (materialColumns().at(i).day) dayColumns << i;
    shell::DateCellDelegate::attach(grd_malzeme, dayColumns);
    grd_malzeme->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_malzeme->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_malzeme->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    materialLayout->addWidget(grd_malzeme, 1);
    pages->addTab(pnl_malzeme, QStringLiteral("Malzeme Listesi"));
    // The model reports changes made by the program as well. Without the flag, showing the lines
    // or the recomputed cells would be taken for typing, and each shown cell would be stored
    // again.
    connect(m_materialModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_showingMaterials) materialCellEdited(item->row(), item->column());
    });
    // A double click on an empty spot (or on a read-only cell) asks for a new line.
    connect(grd_malzeme, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!materialColumns().at(index.column()).set) grd_malzemeDblClick();
    });
    // The view's own double-click signal needs a cell under the mouse. Empty space below the lines
    // is caught on the viewport, in eventFilter.
    grd_malzeme->viewport()->installEventFilter(this);
    // The list's creation, reached only through the grid's double click.
    btn_malzemeolustur = new QPushButton(QStringLiteral("Mazleme Listesi Oluştur"), pnl_malzeme);
    btn_malzemeolustur->setObjectName(QStringLiteral("btn_malzemeolustur"));
    btn_malzemeolustur->setVisible(false);
    connect(btn_malzemeolustur, &QPushButton::clicked, this, [this] { btn_malzemeolusturClick(); });
    connect(btn_satirsil, &QPushButton::clicked, this, [this] { btn_satirsilClick(); });
    connect(btn_faturalastir1, &QPushButton::clicked, this, [this] { btn_faturalastirClick(); });
    connect(btn_faturalastir2, &QPushButton::clicked, this, [this] { btn_faturalastirClick(); });

    // "Resimler": four pictures side by side; their buttons do not follow the lock.
    pnl_resimler = new QWidget(pages);
    pnl_resimler->setObjectName(QStringLiteral("pnl_resimler"));
    auto* picturesLayout = new QGridLayout(pnl_resimler);
    // Slots count from 1, while the lists of labels and buttons count from 0; resimlerigoster
    // relies on slot - 1 being the right label. The slot is captured by value, so each button
    // keeps its own number.
    for (int slot = 1; slot <= WorkOrderPictures::kSlots; ++slot) {
        auto* image = new QLabel(pnl_resimler);
        image->setObjectName(QStringLiteral("Image%1").arg(slot));
        image->setAlignment(Qt::AlignCenter);
        image->setMinimumSize(200, 200);
        image->setFrameShape(QFrame::Box);
        auto* add = new QPushButton(QStringLiteral("Resmi Ekle - Düzenle"), pnl_resimler);
        add->setObjectName(QStringLiteral("btn_resimekle%1").arg(slot));
        auto* full = new QPushButton(QStringLiteral("Tam Ekran"), pnl_resimler);
        full->setObjectName(QStringLiteral("btn_tamekran%1").arg(slot));
        picturesLayout->addWidget(image, 0, slot - 1);
        picturesLayout->addWidget(add, 1, slot - 1);
        picturesLayout->addWidget(full, 2, slot - 1);
        img_resimler << image;
        btn_resimekle << add;
        btn_tamekran << full;
        linkWindow(add, shell::PictureBrowserRequest::kWindowClass);
        connect(add, &QPushButton::clicked, this, [this, slot] { ResmiEkleClick(slot); });
        connect(full, &QPushButton::clicked, this, [this, slot] { TamEkranClick(slot); });
    }
    picturesLayout->setRowStretch(0, 1);
    pages->addTab(pnl_resimler, QStringLiteral("Resimler"));
    // Connected before the second handler of this signal further down. Qt calls them in that
    // order, so the check of the user's rights comes before a page's boxes are built.
    connect(pages, &QTabWidget::currentChanged, this, [this] { pageShown(); });

    // "Raporlar": the filter boxes whose filled ones make the main list.
    pnl_raporlar = new QWidget(pages);
    pnl_raporlar->setObjectName(QStringLiteral("pnl_raporlar"));
    auto* filterLayout = new QGridLayout(pnl_raporlar);
    {
        // Three filters stand in a row, each with grid columns for caption, box and second box.
        // Filter 4, counted from 0, lies in row 1 with its caption in column 3. The counter moves
        // on for captioned boxes alone, so the uncaptioned second box of a range goes back to cell
        // at - 1 and joins the first.
        int at = 0;
        for (const WorkOrderFilterBox& box : WorkOrderLists::filterBoxes()) {
            QWidget* editor = nullptr;
            if (!box.choices.isEmpty()) {
                auto* choice = new QComboBox(pnl_raporlar);
                choice->setEditable(true);
                choice->addItems(box.choices);
                editor = choice;
            } else {
                auto* text = new QLineEdit(pnl_raporlar);
                if (box.kind == WorkOrderFilterBox::Kind::Date) makeTypedBox(text);
                editor = text;
            }
            editor->setObjectName(QStringLiteral("edt_") + box.name);
            m_filterBoxes.insert(box.name, editor);
            // A range's second box stands beside its first.
            const bool second = box.label.isEmpty();
            if (!second) {
                const int cell = at++;
                auto* caption = new QLabel(box.label, pnl_raporlar);
                caption->setBuddy(editor);
                filterLayout->addWidget(caption, cell / 3, (cell % 3) * 3);
                filterLayout->addWidget(editor, cell / 3, (cell % 3) * 3 + 1);
            } else {
                const int cell = at - 1;
                filterLayout->addWidget(editor, cell / 3, (cell % 3) * 3 + 2);
            }
        }
        // The number of filter rows rounded up, which is also the first free row: 7 filters fill
        // rows 0 to 2 and the buttons go into row 3.
        const int last = (at + 2) / 3;
        btn_listele = new QPushButton(QStringLiteral("Listele"), pnl_raporlar);
        btn_listele->setObjectName(QStringLiteral("btn_listele"));
        btn_raporyazdir = new QPushButton(QStringLiteral("Yazdır"), pnl_raporlar);
        btn_raporyazdir->setObjectName(QStringLiteral("btn_raporyazdir"));
        btn_aktar = new QPushButton(QStringLiteral("Aktar"), pnl_raporlar);
        btn_aktar->setObjectName(QStringLiteral("btn_aktar"));
        lbl_kayitsayisi = new QLabel(pnl_raporlar);
        lbl_kayitsayisi->setObjectName(QStringLiteral("lbl_kayitsayisi"));
        filterLayout->addWidget(btn_listele, last, 0);
        filterLayout->addWidget(btn_raporyazdir, last, 1);
        filterLayout->addWidget(btn_aktar, last, 2);
        filterLayout->addWidget(lbl_kayitsayisi, last, 3, 1, 2);
        filterLayout->setRowStretch(last + 1, 1);
        connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
        connect(btn_raporyazdir, &QPushButton::clicked, this, [this] { btn_raporyazdirClick(); });
        connect(btn_aktar, &QPushButton::clicked, this, [this] { btn_aktarClick(); });
    }
    pages->addTab(pnl_raporlar, QStringLiteral("Raporlar"));

    // Below the pages: the main list and the state lists.
    lists = new QTabWidget(this);
    lists->setObjectName(QStringLiteral("lists"));
    // As with the panel, the grid's place in the old layout is passed on before addTab gives the
    // grid another parent.
    grid->parentWidget()->layout()->replaceWidget(grid, lists);
    lists->addTab(grid, QStringLiteral("Tüm İşler"));
    // The state lists have a dataset of their own, so opening one does not move the main list's
    // current row or change the record in the boxes.
    m_stateRows = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    grd_durum = new QTableView(lists);
    grd_durum->setObjectName(QStringLiteral("grd_durum"));
    grd_durum->setModel(new DatasetModel(m_stateRows.get(), grd_durum));
    grd_durum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_durum->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (WorkOrderState state : WorkOrderLists::states()) {
        // Every state tab shows the one state grid; a tab holds a place for it.
        auto* place = new QWidget(lists);
        place->setLayout(new QVBoxLayout);
        place->layout()->setContentsMargins(0, 0, 0, 0);
        lists->addTab(place, WorkOrderLists::stateCaption(state));
    }
    // Tab 0 is the main list, so the state grid waits in tab 1 until showStateList moves it to the
    // tab that is opened. States are therefore counted one lower than tabs, both here and in the
    // handler below.
    lists->widget(1)->layout()->addWidget(grd_durum);
    connect(lists, &QTabWidget::currentChanged, this, [this](int index) {
        if (index > 0) showStateList(index - 1);
    });

    QMenu* search = new QMenu(QStringLiteral("  Ara  "), this);
    MusteriAra1 = search->addAction(QStringLiteral("Müşteri Ara"));
    MusteriAra1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    PersonelAra1 = search->addAction(QStringLiteral("Personel Ara"));
    PersonelAra1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    MalzemeListesiAra1 = search->addAction(QStringLiteral("Malzeme Listesi Ara"));
    MalzemeListesiAra1->setShortcut(QKeySequence(Qt::Key_F10));
    connect(MusteriAra1, &QAction::triggered, this, [this] { MusteriAra1Click(); });
    connect(PersonelAra1, &QAction::triggered, this, [this] { PersonelAra1Click(); });
    connect(MalzemeListesiAra1, &QAction::triggered, this, [this] { MalzemeListesiAra1Click(); });
    menuBar->insertMenu(Kapat1, search);
    QMenu* prints = new QMenu(QStringLiteral("Yazdır"), this);
    ServisFormu1 = prints->addAction(QStringLiteral("Servis Formu"));
    ServisFormu1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ServisIsEmri1 = prints->addAction(QStringLiteral("Servis İş Emri"));
    TeklifFormu11 = prints->addAction(QStringLiteral("Teklif Formu 1"));
    TeklifFormu21 = prints->addAction(QStringLiteral("Teklif Formu 2"));
    ServisListesi1 = prints->addAction(QStringLiteral("Servis Listesi"));
    ServisFormuFr31 = prints->addAction(QStringLiteral("Servis Formu Fr3"));
    menuBar->insertMenu(Kapat1, prints);
    Raporlar1 = new QMenu(QStringLiteral("Raporlar"), this);
    Rapor1 = Raporlar1->addAction(QStringLiteral("Rapor"));
    Raporlama1 = Raporlar1->addAction(QStringLiteral("Raporlama"));
    IsProgramiRaporlari1 = Raporlar1->addAction(QStringLiteral("İş Programı Raporları"));
    linkWindow(IsProgramiRaporlari1, shell::WorkOrderReportRequest::kWindowClass,
               [] { return shell::WorkOrderReportRequest{}; });
    menuBar->insertMenu(Kapat1, Raporlar1);
    m_outputs = std::make_unique<shell::ReportOutputs>(session, messages, this);
    connect(ServisFormuFr31, &QAction::triggered, this, [this] { ServisFormuFr31Click(); });
    connect(Rapor1, &QAction::triggered, this, [this] { Rapor1Click(); });
    connect(Raporlama1, &QAction::triggered, this, [this] { Raporlama1Click(); });
    // The second argument says whether the report right is needed: the service form and the
    // service order ask for it, the two offer forms do not.
    connect(ServisFormu1, &QAction::triggered, this, [this] { printForm(kServiceFormLayout, true); });
    connect(ServisIsEmri1, &QAction::triggered, this, [this] { printForm(kServiceOrderLayout, true); });
    connect(TeklifFormu11, &QAction::triggered, this, [this] { printForm(kOfferLayout1, false); });
    connect(TeklifFormu21, &QAction::triggered, this, [this] { printForm(kOfferLayout2, false); });
    connect(ServisListesi1, &QAction::triggered, this, [this] { ServisListesi1Click(); });
    // The commands go on in a second line where the window is narrow: in one
    // row they widened the window as a saved record brought its buttons.
    auto* toolbar = new QWidget(this);
    auto* toolbarLayout = new WrappingRow(toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    btn_yazdir = new QPushButton(QStringLiteral("İş Emri Yazdır"), toolbar);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    btn_personelmail = new QPushButton(QStringLiteral("Personele Mail Gönder"), toolbar);
    btn_personelmail->setObjectName(QStringLiteral("btn_personelmail"));
    // The record's own commands as buttons, each live exactly when its menu
    // command is; tool buttons, so that the bar keeps within the screen.
    for (const auto& [name, text, hint, action] :
         {std::tuple{"btn_yeni", "Yeni Kayit", "Yeni F2", Yeni1},
          std::tuple{"btn_kaydet", "Kaydet", "Kaydet F5", Kaydet1},
          std::tuple{"btn_degistir", "Değiştir", "Değiştir F4", Degistir1},
          std::tuple{"btn_iptal", "İptal", "İptal F3", ptal1}, std::tuple{"btn_sil", "Kayit Sil", "Sil Ctrl+Del", Sil1},
          std::tuple{"btn_kapat", "Kapat", "Kapat Ctrl+K", Kapat1}}) {
        auto* b = new QToolButton(toolbar);
        b->setText(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        // A named copy of the pointer for the lambda to hold, apart from the temporary list the
        // loop runs over.
        QAction* command = action;
        connect(b, &QToolButton::clicked, command, &QAction::trigger);
        connect(command, &QAction::changed, b, [b, command] { b->setEnabled(command->isEnabled()); });
        // The changed signal tells of later changes; the state the command has at this moment must
        // be copied once by hand.
        b->setEnabled(command->isEnabled());
        toolbarLayout->addWidget(b);
    }
    btn_ara = new QPushButton(QStringLiteral("Arama"), toolbar);
    btn_ara->setObjectName(QStringLiteral("btn_ara"));
    btn_ara->setToolTip(QStringLiteral("İş Programı Arama  Ctrl+F"));
    connect(btn_ara, &QPushButton::clicked, this, [this] { Arama1Click(); });
    toolbarLayout->addWidget(btn_ara);
    toolbarLayout->addWidget(btn_personelmail);
    toolbarLayout->addWidget(btn_yazdir);
    // The toolbar beside the lock caption, so that the menus keep their room.
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The local variable layout hides the member function of that name, so the function is called
    // with its class. The lock caption leaves the window's layout here and goes back in as the
    // first part of the new row.
    QWidget::layout()->replaceWidget(lbl_kilit, top);
    topLayout->addWidget(lbl_kilit);
    topLayout->addStretch(1);
    topLayout->addWidget(toolbar);
    connect(btn_personelmail, &QPushButton::clicked, this, [this] { emrimailgonder(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { printForm(kServiceFormLayout, true); });
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), this);
    Tamamlandi1 = tools->addAction(QStringLiteral("Tamamlandı"));
    Tamamlandi1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    Listele1 = tools->addAction(QStringLiteral("Listele"));
    Listele1->setShortcut(QKeySequence(Qt::Key_F7));
    connect(Listele1, &QAction::triggered, this, [this] { btn_listeleClick(); });
    DosyaYonetimi1 = tools->addAction(QStringLiteral("Dosya Yönetimi"));
    FirmaBilgisiGoster1 = tools->addAction(QStringLiteral("Firma Bilgisi Göster"));
    CariHareketleri1 = tools->addAction(QStringLiteral("Bu Carinin Tüm Carı Hareketleri   Ctrl+H"));
    linkWindow(DosyaYonetimi1, shell::AttachmentsWindowRequest::kWindowClass);
    linkWindow(FirmaBilgisiGoster1, accounts::AccountSummaryRequest::kWindowClass);
    linkWindow(CariHareketleri1, accounts::LedgerWindowRequest::kWindowClass);
    connect(DosyaYonetimi1, &QAction::triggered, this, [this] { DosyaYonetimi1Click(); });
    connect(FirmaBilgisiGoster1, &QAction::triggered, this, [this] { FirmaBilgisiGoster1Click(); });
    connect(CariHareketleri1, &QAction::triggered, this, [this] { CariHareketleri1Click(); });
    PersoneleMail1 = tools->addAction(QStringLiteral("Persolene İş Emri için Mail Gönderin"));
    MusteriyeMail1 = tools->addAction(QStringLiteral("Müşteriye Bilgilendirme Maili Gönderin"));
    linkWindow(PersoneleMail1, shell::EmailWindowRequest::kWindowClass);
    linkWindow(MusteriyeMail1, shell::EmailWindowRequest::kWindowClass);
    connect(PersoneleMail1, &QAction::triggered, this, [this] { emrimailgonder(); });
    connect(MusteriyeMail1, &QAction::triggered, this, [this] { MusteriyeMail1Click(); });
    menuBar->insertMenu(Kapat1, tools);
    // The list's pop-up: the state commands.
    pm_liste = new QMenu(this);
    // The same action object serves the menu and the pop-up, so its shortcut, its enabled state
    // and its single connection below cover both places.
    pm_liste->addAction(Tamamlandi1);
    Iptal2 = pm_liste->addAction(QStringLiteral("İptal"));
    Ertelendi1 = pm_liste->addAction(QStringLiteral("Ertelendi"));
    connect(Tamamlandi1, &QAction::triggered, this, [this] { setState(WorkOrders::kDone); });
    connect(Iptal2, &QAction::triggered, this, [this] { setState(WorkOrders::kCancelled); });
    connect(Ertelendi1, &QAction::triggered, this, [this] { setState(WorkOrders::kPostponed); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_liste->popup(grid->viewport()->mapToGlobal(at)); });
    // The pickers fill a new row; the state commands change a stored one.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this, search, tools](bool locked) {
        // Locked means that a stored record is being viewed. Printing, searching, mailing and the
        // state commands need stored data and are live then; the exit and material pages take
        // input and are live while the record is open for change.
        btn_yazdir->setEnabled(locked);
        btn_ara->setEnabled(locked);
        btn_personelmail->setEnabled(locked);
        Raporlar1->menuAction()->setEnabled(locked);
        pnl_cikis->setEnabled(!locked);
        pnl_malzeme->setEnabled(!locked);
        Tamamlandi1->setEnabled(locked);
        Iptal2->setEnabled(locked);
        Ertelendi1->setEnabled(locked);
        tools->menuAction()->setEnabled(locked);
        // Stays live in both states, because the customer and staff searches open a locked record
        // for change themselves.
        search->menuAction()->setEnabled(true);
    });
    // The new row number is not used; rowChanged reads the dataset's current row and decides by
    // the lock whether the boxes may be replaced.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    takeCommand(Arama1, [this] { Arama1Click(); });
    // The seeded rows are every company's: only a user with full rights rewrites them.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle"))
            takeCommand(a, [this] {
                if (frame().require(shell::Right::TAMYETKI, QStringLiteral(".(Yetki.Tam)")))
                    EkranParametreleriniYkle1Click();
            });
    MySqlTransfer1 = Diger1->addAction(QStringLiteral("MySql Transfer"));
    connect(MySqlTransfer1, &QAction::triggered, this, [this] { MySqlTransfer1Click(); });
    m_searchMenu = search;
    m_toolsMenu = tools;
    m_printMenu = prints;
    // The first box of each date range listens for a double click, which eventFilter answers with
    // the current month.
    for (const char* range : {"islemtarihi1", "baslamatarihi1", "bitistarihi1"})
        m_filterBoxes.value(QString::fromLatin1(range))->installEventFilter(this);
    buildShortcuts(tools);
    buildPlan();
    addProductPages();
    // By now pageShown has run. If it refused the product or detail page, the current page is the
    // entry panel again and the boxes of the refused page are not built.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == pnl_urun || pages->currentWidget() == pnl_detay) buildProductPages();
        followPage();
    });
    // Called once by hand, because the page shown first causes no change signal after the
    // connection above.
    followPage();
    cmb_hizlimenu = addQuickMenuBox(toolbar);
    toolbarLayout->insertWidget(0, cmb_hizlimenu);

    // Value lists: the record boxes write the work order, the filter boxes their own text.
    offerRecordValues();
    for (const WorkOrderFilterBox& box : WorkOrderLists::filterBoxes()) {
        // A value list is offered for text filters that compare for equality, and for the product
        // code. Customer name, customer code and invoice number are left out, as are boxes whose
        // choices contain "E", since those offer their few answers in the box already.
        const bool listed = box.kind == WorkOrderFilterBox::Kind::Text &&
                            (box.op == QLatin1String("=") || box.column == QLatin1String("URUNKODU")) &&
                            box.column != QLatin1String("CARIUNVAN") && box.column != QLatin1String("FATURANO") &&
                            box.column != QLatin1String("CARIKOD") && !box.choices.contains(QStringLiteral("E"));
        if (listed) offerValues(m_filterBoxes.value(box.name), box.column, true);
    }
    showTypedFiguresInNumberBoxes();
}

void Tfrm_isprogrami::showTypedFiguresInNumberBoxes()
{
    // The property on the box marks it as done. The function can therefore run again after further
    // boxes have been created and will treat just the new ones. Columns that are unknown or not
    // numbers, and editors other than line edits, are passed over.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = WorkOrders::records().column(it.key());
        auto* box = qobject_cast<QLineEdit*>(it.value());
        if (!c || c->type != columns::ColumnType::Number || !box || box->property("typedFigures").toBool()) continue;
        box->setProperty("typedFigures", true);
        shell::showTypedFigures(box, displayformat::numberBoxPattern(it.key(), kMoneyColumns.contains(it.key())));
    }
}

// A column may have a box in either map, in both or in none. Where value() finds no box it returns
// a null pointer, so columns of pages that are not built yet are skipped.
void Tfrm_isprogrami::offerRecordValues()
{
    for (const char* column :
         {"ISTURU",         "ACIKLAMA",  "SONUC",         "DURUMU",         "MARKA",         "MODEL",
          "COZUM",          "SIKAYET",   "SERINO",        "FIRMAYETKILISI", "ALTMUSTERIADI", "URUNADI",
          "PERSONELTANIMI", "BOLGEKODU", "SERVISSEKLI",   "MUSTERIIL",      "MUSTERIILCE",   "PLAKASI",
          "SASEO",          "MOTORNO",   "EVRAKKAYITTURU"}) {
        const QString name = QString::fromLatin1(column);
        if (QWidget* box = m_editors.value(name)) offerValues(box, name, false);
        if (QWidget* box = m_secondEditors.value(name)) offerValues(box, name, false);
    }
}

void Tfrm_isprogrami::offerValues(QWidget* box, const QString& column, bool filter)
{
    if (!box) return;
    // The double click reaches the editing part of a box.
    QWidget* target = box;
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) target = memo->viewport();
    target->installEventFilter(this);
    m_valueBoxes.insert(target, {column, filter});
    target->setProperty("valueBox", QVariant::fromValue(static_cast<QObject*>(box)));
}

// Opens the value list of a box and puts the choice into it. False means that nothing was changed:
// the box has no list, the record is locked, or nothing was chosen. Filter boxes skip the lock
// check, because they do not belong to the record.
bool Tfrm_isprogrami::valueBoxDblClick(QWidget* box)
{
    QObject* target = box;
    // Must find the inner object in the same way as offerValues, or the lookup in the map fails
    // and the list does not open.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) target = memo->viewport();
    const auto it = m_valueBoxes.constFind(target);
    if (it == m_valueBoxes.cend()) return false;
    const auto& [column, filter] = it.value();
    // The record pages change only an open work order.
    if (!filter && isRecordLocked()) return false;
    // These offer only what was entered before for the same customer; the
    // product brings its code, brand, model and serial number along.
    static const QStringList customersOwn{QStringLiteral("SERINO"),        QStringLiteral("FIRMAYETKILISI"),
                                          QStringLiteral("ALTMUSTERIADI"), QStringLiteral("URUNADI"),
                                          QStringLiteral("PLAKASI"),       QStringLiteral("SASEO"),
                                          QStringLiteral("MOTORNO")};
    const bool ofCustomer = !filter && customersOwn.contains(column);
    // Taken from the boxes and not from the stored row, so a customer chosen a moment ago in an
    // unsaved work order already narrows the list.
    const QString customer = readControls().text(QStringLiteral("CARIKOD"));
    std::optional<QString> value;
    QVariantHash product;
    // When the function is set it answers in place of the dialog. It is given "SERINO|C01" for a
    // column kept per customer C01 and the bare name otherwise. For URUNADI it answers with up to
    // five parts: "Pompa|P7|M1" sets name, code and brand, and leaves model and serial number
    // empty.
    if (pickValue) {
        value = pickValue(ofCustomer ? column + QLatin1Char('|') + customer : column);
        if (column == QLatin1String("URUNADI") && value) {
            const QStringList parts = value->split(QLatin1Char('|'));
            const char* const fields[] = {"URUNADI", "URUNKODU", "MARKA", "MODEL", "SERINO"};
            for (int i = 0; i < 5; ++i) product.insert(QString::fromLatin1(fields[i]), parts.value(i));
            value = parts.value(0);
        }
    } else {
        shell::Tfrm_farkliolan picker(m_session, messages(), this);
        picker.inputs.tablo = QStringLiteral("ISPROGRAMI");
        picker.inputs.alan = column;
        if (ofCustomer) {
            picker.inputs.filtrealan1 = QStringLiteral("carikod");
            picker.inputs.filtredeger1 = customer;
        }
        // Set for the product column alone; the whole chosen row is read from the picker
        // afterwards, beyond the one value it returns.
        if (column == QLatin1String("URUNADI")) picker.inputs.mod = QStringLiteral("isemri");
        value = picker.pick();
        if (column == QLatin1String("URUNADI") && value && !picker.t_ara().isEmpty())
            for (const char* field : {"URUNADI", "URUNKODU", "MARKA", "MODEL", "SERINO"})
                product.insert(QString::fromLatin1(field), picker.t_ara().asString(QString::fromLatin1(field)));
    }
    if (!value) return false;
    // A product changes several columns, some perhaps on pages without boxes yet. Going through
    // the whole record reaches those too, and starting from readControls keeps what the user has
    // typed elsewhere.
    if (!product.isEmpty()) {
        RecordValues r = readControls();
        for (auto p = product.cbegin(); p != product.cend(); ++p) r.set(p.key(), p.value());
        fill(r);
        return true;
    }
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(*value);
    if (auto* b = qobject_cast<QComboBox*>(box)) b->setCurrentText(*value);
    if (auto* m = qobject_cast<QPlainTextEdit*>(box)) {
        // A complaint with text gets the chosen one as a further line.
        const QString old = m->toPlainText();
        m->setPlainText(column == QLatin1String("SIKAYET") && !old.isEmpty() ? old + QLatin1Char('\n') + *value
                                                                             : *value);
    }
    return true;
}

Tfrm_isprogrami::~Tfrm_isprogrami() = default;

// Makes a fresh object for each call with the user's current rights. The cash box is handed over
// each time, so the one chosen during a save has to be in m_cashBox before this is called.
WorkOrders Tfrm_isprogrami::book() const
{
    WorkOrders orders(m_session.db, m_session.ctx, rights());
    orders.setCashBox(m_cashBox);
    return orders;
}

void Tfrm_isprogrami::loadData()
{
    setWindowTitle(QStringLiteral("İŞ EMRİ") + QString(14, QLatin1Char(' ')) + QStringLiteral("N O R E L S A") +
                   QString(14, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") + m_session.ctx.aktifsirketkodu);
    applyParameterCaptions();
    applyForeignCaptions();
    openList();
    // A window opened for one account's list keeps its size; without an account it fills the
    // screen.
    if (m_request.listAccount.isEmpty()) setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_isprogrami::applyParameterCaptions()
{
    const QList<std::pair<int, const char*>> named{
        {1, "MARKA"}, {2, "MODEL"},    {3, "SERINO"},   {4, "URUNDURUMU"}, {5, "GOREVVERENADI"},
        {6, "BOLUM"}, {7, "MODULADI"}, {8, "OZELKOD1"}, {9, "OZELKOD2"},   {10, "ISLEMSONUCUEVRAKNO"}};
    for (const auto& [position, column] : named) {
        // Boxes of pages not built yet are absent and are passed over, as are empty parameters,
        // whose captions keep their built-in text. The label is found through its buddy, so a box
        // without one cannot be renamed.
        QWidget* box = m_editors.value(QString::fromLatin1(column));
        if (!box || parameter(position).isEmpty()) continue;
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == box) label->setText(parameter(position));
    }
}

// Reopens the current list and stands on the given key; with a key of 0 no row is looked for. The
// statement is made at the first call and kept, so saving or changing a state does not throw the
// user's list away. A database error is shown and leaves the window open.
void Tfrm_isprogrami::openList(qint64 key)
{
    try {
        // The list the window shows now; at first the opening one.
        const bool opening = !m_listStatement;
        // A window opened without a special request starts with the list from the shortcuts; any
        // other request gets the list it names.
        if (opening)
            m_listStatement = m_request.list == shell::WorkOrderList::Default
                                  ? shortcuts().all(true, true, QDateTime::currentDateTime())
                                  : book().list(m_request);
        // The first screen only: further rows come as the list is scrolled.
        m_listStatement->openIn(dataset());
        // A saved work order the shown list does not hold: the company's list, where it is.
        if (key > 0 && !dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) {
            m_listStatement = book().list(m_request);
            m_listStatement->openIn(dataset());
        }
        // With part of the rows fetched, rowCount would give just that part, so the database
        // counts the statement's rows instead.
        const qint64 count = dataset().isAllFetched() ? dataset().rowCount() : book().count(*m_listStatement);
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(count));
        // The list's headings as the page names the columns, a few of them as the list itself names them.
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            // The general captions come first and the few special headings after them, because the
            // later call for the same column decides.
            for (const columns::TableColumn& c : WorkOrders::records().columns()) model->setCaption(c.name, c.caption);
            for (const auto& [column, heading] :
                 {std::pair{"KAYITNO", "K.NO"}, std::pair{"ISLEMTARIHI", "İŞLEM TARIHI"},
                  std::pair{"PERSONELADI", "PERSONEL ADI"}, std::pair{"BASLAMATARIHI", "BAŞ.TARIHI"},
                  std::pair{"BITISTARIHI", "BIT.TARIHI"}, std::pair{"GUNSAYISI", "GUN"}})
                model->setCaption(QString::fromLatin1(column), QString::fromUtf8(heading));
        }
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Called by hand so that the boxes and the material lines match the reopened list, even if
        // the current row number is the same as before.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Brings the boxes, the material lines and, where they are on view, the pictures to the current
// row. While a record is open for change it does nothing, which protects unsaved typing from a
// list that moves underneath.
void Tfrm_isprogrami::rowChanged()
{
    if (!isRecordLocked()) return;
    if (!hasRecord()) {
        fill({});
        // loadMaterials looks at the key in m_row, so it has to come after fill, here with a key
        // of 0 that empties the grid.
        loadMaterials();
    } else {
        fill(WorkOrders::records().fromDataset(dataset()));
        loadMaterials();
    }
    // Pictures are read from disk, so they are loaded just while their page is open; pageShown
    // loads them when the user turns to it.
    if (pages->currentWidget() == pnl_resimler) resimlerigoster();
}

void Tfrm_isprogrami::showFlags(const RecordValues& row)
{
    lbl_garanti->setVisible(row.text(QStringLiteral("GARANTIDURUMU")) == QLatin1String("E"));
    lbl_uyari->setVisible(row.text(QStringLiteral("MODULUYARISI")) == QLatin1String("E"));
    lbl_teslim->setVisible(WorkOrders::deliveryLate(row, QDate::currentDate()));
}

// Gives the text a box shows for a column. readControls calls it again to see whether a figure or
// a date was touched, so a change of format here has to hold for both uses, or untouched values
// would be read back from their shortened text.
QString Tfrm_isprogrami::shownText(const QString& column, const RecordValues& row)
{
    // The key is kept outside the map of values and has to be fetched from its own member.
    const QVariant v = column == QLatin1String("KAYITNO") ? QVariant(row.key) : row.values.value(column);
    const columns::TableColumn* c = WorkOrders::records().column(column);
    if (c && c->type == columns::ColumnType::Date) {
        const QDateTime when = v.toDateTime();
        return when.isValid() ? when.toString(kDateTimeColumns.contains(column) ? kDateTimeFormat : kDateFormat)
                              : QString();
    }
    // A null figure is an empty box and not a zero, so the two remain distinct when the record is
    // read back.
    if (c && c->type == columns::ColumnType::Number)
        return v.isNull() ? QString()
                          : displayformat::formatNumber(
                                v.toDouble(), displayformat::numberBoxPattern(column, kMoneyColumns.contains(column)));
    if (column == QLatin1String("KAYITNO")) return row.key > 0 ? QString::number(row.key) : QString();
    return v.toString();
}

// Replaces the record held in memory and all its boxes together. m_row is set first because it is
// the base that readControls compares with. A caller that changes some columns should start from
// readControls, otherwise typing that has not been saved is lost.
void Tfrm_isprogrami::fill(const RecordValues& row)
{
    // The boxes of pages not built yet show the row when they are built.
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QString text = shownText(it.key(), row);
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) m->setPlainText(text);
    }
    showFlags(row);
}

// Gives the record as it stands on the screen. It starts from m_row, so the key and the columns
// without a box are carried along. A figure stored as 12.345 and shown with two places comes back
// as 12.345 unless its text was changed.
RecordValues Tfrm_isprogrami::readControls() const
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = WorkOrders::records().column(it.key());
        if (!c) continue;
        // A figure or a day left as it was shown keeps its stored value: the
        // places it is shown with never round what nobody typed.
        const QString text = boxText(it.value());
        if ((c->type == columns::ColumnType::Number || c->type == columns::ColumnType::Date) &&
            text == shownText(it.key(), m_row).trimmed())
            continue;
        // Whether the text could be read is ignored here. saveRecord checks the boxes before it
        // calls this function; other callers get an empty value for a box that does not read.
        bool read = true;
        r.set(it.key(), typedValue(*c, text, &read));
    }
    // An unbuilt page reads what its boxes would hold.
    if (!m_productPagesBuilt)
        for (const auto& [column, lineBox] : productPageColumns()) {
            // The page's columns go through the same steps as if its boxes existed, from shown
            // text to typed value. A record is then saved in the same form whether or not the user
            // opened that page, including the cut a line edit makes at its greatest length.
            const columns::TableColumn* c = WorkOrders::records().column(column);
            if (!c) continue;
            QString text = shownText(column, m_row);
            if (lineBox && c->width > 0) text.truncate(c->width);
            bool read = true;
            r.set(column, typedValue(*c, text, &read));
        }
    return r;
}

// Lets the user choose an account card and returns nothing when the choice is cancelled. When
// pickCard is set it answers instead of the dialog. The card's values keep the account table's own
// column names, such as CEP_TEL and E_MAIL, and the caller translates them into those of the work
// order.
std::optional<PickedCard> Tfrm_isprogrami::pick(const QString& caption, const QString& code, const QString& kind)
{
    if (pickCard) return pickCard(caption, code, kind);
    accounts::AccountPickRequest request;
    request.caption = caption;
    request.carikod = code;
    request.kayitturu = kind;
    const auto chosen = accounts::pickAccount(m_session, messages(), this, request);
    if (!chosen) return std::nullopt;
    PickedCard card{chosen->carikod, chosen->firmaAdi, {}};
    for (const char* column : {"TEL1", "CEP_TEL", "ADRES", "IL", "ILCE", "E_MAIL", "YETKILI1"})
        card.values.insert(QString::fromLatin1(column), chosen->row.value(QString::fromLatin1(column)));
    return card;
}

// The picker opens before the record is unlocked, so a cancelled choice leaves a stored record as
// it was. The boxes are read after unlocking, because that step fills them again from the list's
// row. False is also the answer when there is no record to fill.
bool Tfrm_isprogrami::MusteriAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("PROGRAM YAPILACAK MÜŞTERİ ARAMA"), m_request.listAccount, {});
    if (!card) return false;
    // A stored row is opened for change first.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("CARIKOD"), card->carikod);
    r.set(QStringLiteral("CARIUNVAN"), card->firmaAdi);
    r.set(QStringLiteral("TEL1"), card->values.value(QStringLiteral("TEL1")));
    r.set(QStringLiteral("CEPTEL"), card->values.value(QStringLiteral("CEP_TEL")));
    r.set(QStringLiteral("ADRES"), card->values.value(QStringLiteral("ADRES")));
    r.set(QStringLiteral("MUSTERIIL"), card->values.value(QStringLiteral("IL")));
    r.set(QStringLiteral("MUSTERIILCE"), card->values.value(QStringLiteral("ILCE")));
    r.set(QStringLiteral("MUSTERIEMAIL"), card->values.value(QStringLiteral("E_MAIL")));
    r.set(QStringLiteral("FIRMAYETKILISI"), card->values.value(QStringLiteral("YETKILI1")));
    // Choosing a customer also sets the progress back to waiting, whatever it was before.
    r.set(QStringLiteral("DURUMU"), QStringLiteral("BEKLİYOR"));
    fill(r);
    return true;
}

bool Tfrm_isprogrami::PersonelAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("PERSONEL ARAMA"), {}, QStringLiteral("PERSONEL"));
    if (!card) return false;
    // Remembered for the first result column, which a new work order gets as waiting; changing the
    // staff member of a stored one leaves that column alone.
    const bool fresh = isNewRecord();
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("PERSONELKODU"), card->carikod);
    r.set(QStringLiteral("PERSONELADI"), card->firmaAdi);
    if (fresh) r.set(QStringLiteral("PERSONELSONUC1"), WorkOrders::kWaiting);
    // Naming a staff member puts the work order in service. In btn_yeniClick this search follows
    // the customer's, so its text replaces the one set there.
    r.set(QStringLiteral("DURUMU"), QStringLiteral("SERVİSTE"));
    fill(r);
    return true;
}

// Changes the state of the stored record directly, without opening it for change, and is therefore
// refused while one is open. The key is copied first, because reopening the list replaces m_row;
// it then brings the user back to the same work order.
bool Tfrm_isprogrami::setState(const QString& state)
{
    if (!isRecordLocked() || !hasRecord()) return false;
    const qint64 key = m_row.key;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().setState(key, state); })) return false;
    // An error was caught above; what remains is a refusal by the rules, which report() tells the
    // user. The list is reopened just for a change that took place.
    if (!report(outcome)) return false;
    openList(key);
    return true;
}

bool Tfrm_isprogrami::btn_yeniClick()
{
    if (!RecordWindow::btn_yeniClick()) return false;
    // A request that names a customer has already filled the boxes, and the ticked check box means
    // a customer without a card, so in both cases the customer search is left out. The answers of
    // the searches are not used: cancelling one keeps the new record open.
    const bool preset = !m_request.carikod.isEmpty() || !m_request.cariunvan.isEmpty();
    if (!preset && !CheckBox1->isChecked()) MusteriAra1Click();
    statusBar->showMessage(kNewText);
    PersonelAra1Click();
    return true;
}

RecordOutcome Tfrm_isprogrami::newRecord()
{
    qint64 key = 0;
    // The key is fetched before the record is filled. If that fails the message has been shown and
    // nothing is started, so the boxes keep their former record.
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    RecordValues r = book().newWorkOrder(m_request, key);
    // Parameters 14 and 16: the job and the state every new work order starts with.
    if (!parameter(14).isEmpty()) r.set(QStringLiteral("ISTURU"), parameter(14));
    if (!parameter(16).isEmpty()) r.set(QStringLiteral("DURUMU"), parameter(16));
    const bool preset = !m_request.carikod.isEmpty() || !m_request.cariunvan.isEmpty();
    if (!preset && CheckBox1->isChecked()) {
        // A customer without a card gets this fixed code, and the name is emptied for the user to
        // type.
        r.set(QStringLiteral("CARIKOD"), kNewCustomer);
        r.set(QStringLiteral("CARIUNVAN"), QVariant());
    }
    fill(r);
    statusBar->showMessage(kNewText);
    return RecordOutcome::ok();
}

// Saves in steps that may each end it: unreadable boxes, boxes the parameters demand, the question
// for a new record, then the save itself. A refusal names its column. The later steps run after a
// completed save and do not alter its outcome.
RecordOutcome Tfrm_isprogrami::saveRecord(bool isNew)
{
    // A date or number that does not read is refused at its box, never stored empty.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = WorkOrders::records().column(it.key());
        bool read = true;
        if (c) (void)typedValue(*c, boxText(it.value()), &read);
        // A box without a known column leaves read at true and goes on here, so the lines below
        // can rely on c being set.
        if (read) continue;
        it.value()->setFocus();
        return RecordOutcome::refused(
            c->type == columns::ColumnType::Date ? displayformat::kInvalidDate : displayformat::kInvalidNumber,
            it.key());
    }
    // Read after the check, since readControls would turn an unreadable date or number into an
    // empty value without a word.
    RecordValues row = readControls();
    // Parameters 17 to 19: the boxes a save needs, in this order.
    for (const auto& [position, column, message] : {std::tuple{17, "CEPTEL", "Müşteri Cep Numarası Boş Olamaz"},
                                                    std::tuple{18, "ALTMUSTERIADI", "Alt Müşteri Adı Boş Olamaz"},
                                                    std::tuple{19, "MUSTERIEMAIL", "Müşteri Email Adresi Boş Olamaz"}})
        if (parameter(position) == QLatin1String("E") && row.text(QString::fromLatin1(column)).isEmpty())
            return RecordOutcome::refused(QString::fromUtf8(message), QString::fromLatin1(column));
    // Just a new record is confirmed by a question. Answering no gives an outcome that is neither
    // saved nor refused, and the typing stays.
    if (isNew && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    // withCashBox gets two functions: one that keeps a chosen cash box in m_cashBox and one that
    // saves. The second calls book() afresh, so a save made after the choice carries the new box.
    // An object made before this call would still hold the old one.
    const RecordOutcome outcome = shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [this](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
        },
        [&] { return book().save(row, isNew); });
    if (outcome.done()) CheckBox1->setChecked(false);
    // Remembered for afterSave, which is given the outcome but not whether the record was new.
    m_savedNew = outcome.done() && isNew;
    // Main-menu parameter 33: the online monitor hears of every new work order.
    if (outcome.done() && isNew)
        runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            // These are the main menu's parameters, read from the database, and not the window's
            // own from parameter(). Errors in this step are shown, but the work order stays saved.
            if (shell::MenuParameters::load(db, db.defaultTransaction()).value(33) != QLatin1String("E")) return;
            // The row still carries the key it was filled with; the monitor has to get the one
            // under which it was stored.
            row.key = outcome.key;
            followUps().monitor(row, m_list ? qint64(m_list->KAYITNO) : 0);
        });
    return outcome;
}

RecordOutcome Tfrm_isprogrami::removeRecord()
{
    // Copied before the deletion, so the log can describe the whole record. A deletion that was
    // refused is not logged.
    const RecordValues removed = m_row;
    const RecordOutcome outcome = book().remove(m_row.key);
    if (outcome.done()) WorkOrderFollowUps::logDeletion(m_session.ctx, removed);
    return outcome;
}

bool Tfrm_isprogrami::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// This is the lock stored in the row itself, "E" in KILIT, and not the window's state of viewing
// or changing that isRecordLocked tells of. Without a record the answer is false.
bool Tfrm_isprogrami::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

// The list is reopened on the saved key first. That sets m_row to the stored record, whose key
// MySqlTransfer1Click then copies.
void Tfrm_isprogrami::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
    // Parameter 20: a new work order goes on to the MySQL copy.
    if (m_savedNew && parameter(20) == QLatin1String("E")) MySqlTransfer1Click();
    // Cleared so that a later save of an existing record does not count as new.
    m_savedNew = false;
}

Tfrm_mysqlisprogrami& Tfrm_isprogrami::mysqlWindow()
{
    // Made at the first use and kept, so later transfers work with the same window.
    if (!m_mysql) m_mysql = std::make_unique<Tfrm_mysqlisprogrami>(m_session, messages(), this);
    return *m_mysql;
}

bool Tfrm_isprogrami::MySqlTransfer1Click()
{
    if (!hasRecord()) return false;
    Tfrm_mysqlisprogrami& transfer = mysqlWindow();
    // Set at each call, because the window is reused and would otherwise still point at the work
    // order of the last transfer.
    transfer.setSource(WorkOrderMysqlCopy::source(m_session.ctx.aktifsirketkodu, m_row.key));
    if (showTransfer)
        showTransfer(transfer);
    else
        transfer.exec();
    return true;
}

void Tfrm_isprogrami::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_isprogrami::afterChangeStarted()
{
    // Takes the boxes from the list's row again before the user may type, so editing starts from
    // that row and not from leftovers in the boxes.
    if (hasRecord()) {
        RecordValues r = WorkOrders::records().fromDataset(dataset());
        fill(r);
        loadMaterials();
    }
    statusBar->showMessage(kChangeText);
}

void Tfrm_isprogrami::afterCancel()
{
    // Discards the typing by showing the current row again. It has an effect only if the window is
    // already locked at this point, because rowChanged returns at once for an open record.
    rowChanged();
}

// Handles double clicks on three kinds of place: the first box of a date range, boxes with a value
// list and the empty part of the material grid. Returning true ends the event there; all else goes
// to the base class.
bool Tfrm_isprogrami::eventFilter(QObject* watched, QEvent* event)
{
    // The first box of a date range: this month, first and last day.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const char* range : {"islemtarihi", "baslamatarihi", "bitistarihi"}) {
            const QString name = QString::fromLatin1(range);
            if (watched != m_filterBoxes.value(name + QLatin1Char('1'))) continue;
            const QDate today = QDate::currentDate();
            // On 10.02.2024 the first day is 01.02.2024; one month on and one day back gives
            // 29.02.2024, so months of different length need no table.
            const QDate first(today.year(), today.month(), 1);
            qobject_cast<QLineEdit*>(m_filterBoxes.value(name + QLatin1Char('1')))
                ->setText(first.toString(kDateFormat));
            qobject_cast<QLineEdit*>(m_filterBoxes.value(name + QLatin1Char('2')))
                ->setText(first.addMonths(1).addDays(-1).toString(kDateFormat));
            return true;
        }
    if (event->type() == QEvent::MouseButtonDblClick && m_valueBoxes.contains(watched)) {
        // The event counts as handled even when the choice is cancelled, so the box does not also
        // select the word under the mouse.
        if (auto* box = qobject_cast<QWidget*>(watched->property("valueBox").value<QObject*>())) {
            valueBoxDblClick(box);
            return true;
        }
    }
    // A double click below the lines asks for a new one.
    if (grd_malzeme && watched == grd_malzeme->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects. With a cell under the mouse the event goes on to the view, whose own
        // signal takes over.
        if (!grd_malzeme->indexAt(mouse->position().toPoint()).isValid()) {
            grd_malzemeDblClick();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// Makes a box for a page outside the entry panel and enters it in m_editors, so it is filled, read
// and checked like the others. A layout column counts as two grid columns, caption and box. The
// box is returned for further settings.
QLineEdit* Tfrm_isprogrami::addEditor(QWidget* page, QGridLayout* layout, int row, int column, const char* name,
                                      const QString& label, bool readOnly)
{
    auto* e = new QLineEdit(page);
    const QString key = QString::fromLatin1(name);
    e->setObjectName(key);
    e->setReadOnly(readOnly);
    if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->width > 0) e->setMaxLength(c->width);
    if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->type == columns::ColumnType::Date)
        makeTypedBox(e, key.contains(QLatin1String("SAAT")) ? TypedBox::Time : TypedBox::Date);
    auto* caption = new QLabel(label, page);
    caption->setBuddy(e);
    layout->addWidget(caption, row, column * 2);
    layout->addWidget(e, row, column * 2 + 1);
    m_editors.insert(key, e);
    return e;
}

// Made for each use, with the current day as its default date, so a window left open past midnight
// writes the new day.
MaterialList Tfrm_isprogrami::materials() const
{
    return MaterialList(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
}

// Reads the material list that belongs to m_row and rebuilds the grid. Both members are emptied
// first, so the lines of the previous work order cannot remain when the new one has no list, is
// not stored yet or cannot be read.
void Tfrm_isprogrami::loadMaterials()
{
    m_list.reset();
    m_lines.clear();
    if (m_row.key > 0 && !isNewRecord()) {
        try {
            MaterialList list = materials();
            m_list = list.header(m_row.key);
            if (m_list) m_lines = list.lines(m_list->KAYITNO);
        } catch (const DbError& e) {
            messages().error(e.message());
        }
    }
    showMaterials();
}

// Rebuilds the grid so that row i shows m_lines[i]; editing, deleting and choosing a stock go by
// that rule. An empty label tells a work order without a list from one whose list has 0 lines.
void Tfrm_isprogrami::showMaterials()
{
    m_showingMaterials = true;
    m_materialModel->removeRows(0, m_materialModel->rowCount());
    for (const orders::OrderLine& l : m_lines) {
        QList<QStandardItem*> cells;
        for (const MaterialColumn& c : materialColumns()) {
            const QVariant v = c.get(l);
            auto* item = new QStandardItem(cellText(c, v));
            item->setEditable(static_cast<bool>(c.set));
            if (v.typeId() == QMetaType::Double) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << item;
        }
        m_materialModel->appendRow(cells);
    }
    lbl_satirsayisi->setText(m_list ? QStringLiteral("Sipariş %1 Adettir").arg(m_lines.size()) : QString());
    m_showingMaterials = false;
}

// Carries the sums MaterialList has already written to the work order into the boxes, on top of
// unsaved typing. The grand total is computed last, because it is read from the boxes just filled.
// That total is merely shown here and reaches the database with the next save.
void Tfrm_isprogrami::takeTotals(const MaterialTotals& t)
{
    RecordValues r = readControls();
    r.set(QStringLiteral("MALZEMETUTARI"), t.MALZEMETUTARI);
    r.set(QStringLiteral("MALZEMEKDVTUTARI"), t.MALZEMEKDVTUTARI);
    r.set(QStringLiteral("MALZEMEGENELTUTAR"), t.MALZEMEGENELTUTAR);
    fill(r);
    recomputeTotal();
}

// Labour 100, materials with VAT 236 and outside purchases 50 give 386. An amount typed by hand
// into the grand total is replaced as soon as one of its parts is edited or the material lines
// change.
void Tfrm_isprogrami::recomputeTotal()
{
    const RecordValues r = readControls();
    const double total = MaterialList::workOrderTotal(r.number(QStringLiteral("ISCILIKTUTARI")),
                                                      r.number(QStringLiteral("MALZEMEGENELTUTAR")),
                                                      r.number(QStringLiteral("DISALIMTUTARI")));
    qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("TOPLAMTUTAR")))->setText(amountText(total));
}

// Material lines are stored directly under the work order's key, without waiting for Save. A
// record must therefore be open for change and already have its stored key; each refusal tells the
// user what to do first.
bool Tfrm_isprogrami::materialsEditable()
{
    if (isRecordLocked()) {
        messages().warning(windowDefinition().texts.saveWhileLocked);
        return false;
    }
    if (isNewRecord() || m_row.key <= 0) {
        messages().warning(kSaveFirst);
        return false;
    }
    return true;
}

bool Tfrm_isprogrami::btn_malzemeolusturClick()
{
    // An existing list ends the call without a message, since a work order has one list.
    if (!materialsEditable() || m_list) return false;
    if (!messages().question(kCreateList)) return false;
    if (!runReportingErrors(messages(), [&] {
            MaterialList list = materials();
            m_list = list.create(m_row.key);
            m_lines = list.lines(m_list->KAYITNO);
        }))
        return false;
    // The list takes the customer's VAT rate; the work order shows it.
    RecordValues r = readControls();
    // The rate was already written to the work order's row when the list was created. The box has
    // to show it too, or the next save would put the old rate back.
    r.set(QStringLiteral("MALZEMEKDVORANI"), m_list->KDVORANI);
    fill(r);
    showMaterials();
    return true;
}

// Creates the list first where there is none, which asks the user; refusing that also ends the
// request for a new line.
bool Tfrm_isprogrami::grd_malzemeDblClick()
{
    if (!materialsEditable()) return false;
    if (!m_list && !btn_malzemeolusturClick()) return false;
    return MalzemeListesiAra1Click(true);
}

// Puts a chosen stock into a line and stores it at once. With newLine, or without a selected line,
// a new line is made; otherwise the selected line changes its stock and keeps its quantity.
bool Tfrm_isprogrami::MalzemeListesiAra1Click(bool newLine)
{
    if (!materialsEditable()) return false;
    if (!m_list) {
        messages().warning(MaterialList::kNoList);
        return false;
    }
    const int current = grd_malzeme->currentIndex().isValid() ? grd_malzeme->currentIndex().row() : -1;
    const bool fresh = newLine || current < 0 || current >= m_lines.size();
    std::optional<qint64> stock;
    if (pickStock) {
        stock = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
        picker.stokaktarimhedefi = QStringLiteral("iş programi");
        if (const std::optional<shell::PickedRow> row = picker.pick()) stock = row->key.toLongLong();
    }
    if (!stock) return false;
    MaterialList list = materials();
    // Works on a copy, so a card that is not found or a failed store leaves the lines on the
    // screen as they are.
    orders::OrderLine line = fresh ? list.newLine(*m_list) : m_lines.at(current);
    MaterialTotals totals;
    bool found = false;
    if (!runReportingErrors(messages(), [&] {
            found = list.putStock(line, *stock, fresh);
            if (found) totals = list.storeLine(*m_list, line);
        }))
        return false;
    if (!found) return false;
    // Reads the lines again and rebuilds the grid, then brings in the totals. The old selection is
    // gone after that, so the line is looked for by its key and the cursor set on its quantity,
    // ready for typing.
    loadMaterials();
    takeTotals(totals);
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).KAYITNO == line.KAYITNO) grd_malzeme->setCurrentIndex(m_materialModel->index(i, 2));
    grd_malzeme->setFocus();
    return true;
}

// Takes a typed cell into its line and stores the line. The checks on the row and on the setter
// come first, because changes also arrive for cells that have no line or cannot be typed in. False
// means that the stored line was not changed.
bool Tfrm_isprogrami::materialCellEdited(int row, int column)
{
    if (!m_list || row < 0 || row >= m_lines.size()) return false;
    const MaterialColumn& c = materialColumns().at(column);
    if (!c.set) return false;
    // A copy again: m_lines receives the line once it has been stored, so until then it holds the
    // values to go back to.
    orders::OrderLine line = m_lines.at(row);
    const QString typed = m_materialModel->item(row, column)->text();
    // A number or date cell that does not read is refused and shows its value again.
    const bool read = c.day ? shell::typedinput::date(typed, messages()).has_value()
                            : c.get(line).typeId() != QMetaType::Double || shell::typedinput::number(typed, messages());
    if (!read) {
        // Putting the old text back is itself a change of the cell; without the flag it would
        // start this function again.
        m_showingMaterials = true;
        m_materialModel->item(row, column)->setText(cellText(c, c.get(line)));
        m_showingMaterials = false;
        return false;
    }
    c.set(line, typed);
    MaterialTotals totals;
    MaterialList list = materials();
    if (!runReportingErrors(messages(), [&] { totals = list.storeLine(*m_list, line); })) {
        // The typed text is still in the grid, so the lines are read again to show what is really
        // stored.
        loadMaterials();
        return false;
    }
    m_lines[row] = line;
    // The computed cells of the line follow at once; the grid is not rebuilt under the editor.
    m_showingMaterials = true;
    // One typed figure changes several computed cells, and storing may also have set the rate, so
    // the whole row is written again from the line.
    for (int i = 0; i < materialColumns().size(); ++i) {
        const QVariant v = materialColumns().at(i).get(line);
        m_materialModel->item(row, i)->setText(cellText(materialColumns().at(i), v));
    }
    m_showingMaterials = false;
    // Follows the line's own cells, since it refills the record's boxes and the grand total with
    // the new sums.
    takeTotals(totals);
    return true;
}

bool Tfrm_isprogrami::btn_satirsilClick()
{
    if (!materialsEditable() || !m_list) return false;
    const int current = grd_malzeme->currentIndex().isValid() ? grd_malzeme->currentIndex().row() : -1;
    // Deletes the selected line alone. Its key is taken before the deletion, because the reload
    // afterwards replaces m_lines and the row numbers with it.
    if (current < 0 || current >= m_lines.size()) return false;
    MaterialTotals totals;
    MaterialList list = materials();
    const qint64 key = m_lines.at(current).KAYITNO;
    if (!runReportingErrors(messages(), [&] { totals = list.removeLine(*m_list, key); })) return false;
    loadMaterials();
    takeTotals(totals);
    return true;
}

// Previews one work order in the given layout. The record is read again from the database by its
// key, so the print shows what is stored and not what stands in the boxes.
bool Tfrm_isprogrami::printForm(const QString& layoutFile, bool needsRight)
{
    if (needsRight && !rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || m_row.key <= 0) return false;
    const qint64 key = m_row.key;
    // Tells Rapor1Click that the last print was a form, so a report chosen there is made for one
    // work order and not for the list.
    m_listPrinted = false;
    return shell::showPrint<WorkOrderPrint>(
        messages(), [this](WorkOrderPrint& print) { outputs().preview(print); },
        [this, key, &layoutFile] {
            Database& db = m_session.db;
            auto print = workOrderForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                       m_session.ctx.programyolu, layoutFile, key);
            // Another user deleted it since the list was read.
            if (!print) throw ReportError(ReportError::Kind::Output, QStringLiteral("İş Emri Bulunamadı"));
            return print;
        });
}

bool Tfrm_isprogrami::ServisListesi1Click()
{
    return btn_raporyazdirClick();
}

bool Tfrm_isprogrami::ServisFormuFr31Click()
{
    if (!hasRecord() || m_row.key <= 0) return false;
    // Uses a statement that selects the one work order, so this layout gets a single row under the
    // alias it expects.
    return outputs().printLayout(kServiceFormFastLayout, workOrderRow(m_session.ctx.aktifsirketkodu, m_row.key),
                                 kServiceFormFastAlias);
}

bool Tfrm_isprogrami::Raporlama1Click()
{
    return outputs().raporlama();
}

bool Tfrm_isprogrami::Rapor1Click()
{
    if (!hasRecord()) return false;
    // The user chooses the layout first; cancelling ends the command. The choice is then read from
    // the selection object.
    if (!outputs().raporlama()) return false;
    const QString chosen = outputs().selection().secilenrapor();
    // After a printed list the chosen layout gets the rows of the main list. Otherwise it is
    // filled with the current work order, as printForm does it.
    if (m_listPrinted) return outputs().printLayout(chosen, dataset());
    const qint64 key = m_row.key;
    return shell::showPrint<WorkOrderPrint>(
        messages(), [this](WorkOrderPrint& print) { outputs().preview(print); },
        [this, key, &chosen] {
            Database& db = m_session.db;
            auto print = workOrderForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                       m_session.ctx.programyolu, chosen, key);
            if (!print) throw ReportError(ReportError::Kind::Output, QStringLiteral("İş Emri Bulunamadı"));
            return print;
        });
}

// Checks the user's right to a page after the tab has changed and turns back to the entry panel if
// it is refused, with the reason in the status bar. The pictures page is not checked and is loaded
// here.
void Tfrm_isprogrami::pageShown()
{
    QWidget* page = pages->currentWidget();
    std::optional<WorkOrderPage> guarded;
    if (page == pnl_cikis) guarded = WorkOrderPage::Exit;
    if (page == pnl_malzeme) guarded = WorkOrderPage::Materials;
    if (page == pnl_raporlar) guarded = WorkOrderPage::Reports;
    // The test for a page guards the comparison: before the product pages exist their pointers may
    // be null, and a null current page would otherwise count as a match.
    if (page && page == pnl_urun) guarded = WorkOrderPage::Product;
    if (page && page == pnl_detay) guarded = WorkOrderPage::Detail;
    if (guarded) {
        const QString refusal = pageRefusal(*guarded, rights());
        if (!refusal.isEmpty()) {
            statusBar->showMessage(refusal);
            // This causes another change signal and a nested call. The entry panel has no guard,
            // so the nested call ends at once.
            pages->setCurrentWidget(panel);
            return;
        }
    }
    if (page == pnl_resimler) resimlerigoster();
}

// Finds a work order through the picker and makes it the current row. It works while the record is
// locked, since moving the list must not touch a record being changed.
bool Tfrm_isprogrami::Arama1Click()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickWorkOrder) {
        key = pickWorkOrder(parameter(11));
    } else {
        shell::PickerWindow picker(m_session, messages(), workOrderPickerDefinition(), this);
        if (!parameter(11).isEmpty()) picker.setSearchColumn(parameter(11));
        const QString chosen = picker.kayitsec();
        bool ok = false;
        const qint64 k = chosen.toLongLong(&ok);
        // The picker answers with text; cancelled or unusable answers give no positive number and
        // leave the key unset.
        if (ok && k > 0) key = k;
    }
    if (!key) return false;
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) {
        if (!runReportingErrors(messages(), [&] {
                // When the shown list lacks the work order, the main list is replaced by that one
                // row. m_listStatement is not touched, so the next openList goes back to the
                // earlier list.
                workOrderRow(m_session.ctx.aktifsirketkodu, *key).openIn(dataset());
                dataset().fetchAll();
            }))
            return false;
        showListCount();
    }
    rowChanged();
    return hasRecord();
}

std::optional<shell::NotesTarget> Tfrm_isprogrami::notesTarget()
{
    // Notes hang on the stored key, so a record that has none yet offers no target.
    if (m_row.key <= 0 || isNewRecord()) return std::nullopt;
    return shell::NotesTarget{m_row.key, kWorkOrderNotes, m_row.text(QStringLiteral("CARIKOD")),
                              m_row.text(QStringLiteral("CARIUNVAN"))};
}

// Asks for a customer code before a command that needs one. It looks at m_row, the record as last
// filled, and moves the cursor to the code box when it is empty.
bool Tfrm_isprogrami::needCustomer()
{
    if (!m_row.text(QStringLiteral("CARIKOD")).isEmpty()) return true;
    messages().warning(QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"));
    if (QWidget* box = m_editors.value(QStringLiteral("CARIKOD"))) box->setFocus();
    return false;
}

bool Tfrm_isprogrami::DosyaYonetimi1Click()
{
    if (!rights().has(shell::Right::EKVERIGIR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(". Yetki : evgir"));
        return false;
    }
    if (m_row.key <= 0 || isNewRecord()) return false;
    const QDateTime start = m_row.values.value(QStringLiteral("BASLAMATARIHI")).toDateTime();
    shell::AttachmentsWindowRequest request;
    // Number 125 started on 05.03.2024 is titled "125-05.03.2024 Tarihli İş Emri". Without a start
    // date the part after the dash stays empty.
    request.record = {m_row.key, QStringLiteral("İş Emri"), m_row.text(QStringLiteral("CARIKOD")),
                      m_row.text(QStringLiteral("CARIUNVAN")),
                      m_row.text(QStringLiteral("EVRAKNO")) + QLatin1Char('-') +
                          (start.isValid() ? start.toString(kDateFormat) : QString()) +
                          QStringLiteral(" Tarihli İş Emri")};
    return openWindow(request);
}

bool Tfrm_isprogrami::FirmaBilgisiGoster1Click()
{
    if (!needCustomer()) return false;
    if (!rights().has(shell::Right::CARIBILGIGOR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:CariBilgiGör)"));
        return false;
    }
    accounts::AccountSummaryRequest request;
    request.carikod = m_row.text(QStringLiteral("CARIKOD"));
    return openWindow(request);
}

bool Tfrm_isprogrami::CariHareketleri1Click()
{
    // Without a record or the right this command ends without a message, unlike the customer
    // summary above, which names the right it needs.
    if (!hasRecord() || !rights().has(shell::Right::OZELYETKI1)) return false;
    if (!needCustomer()) return false;
    accounts::LedgerWindowRequest request;
    request.carikod = m_row.text(QStringLiteral("CARIKOD"));
    request.cariunvan = m_row.text(QStringLiteral("CARIUNVAN"));
    return openWindow(request);
}

// Hands over the raw texts under the names of the boxes, empty ones included; WorkOrderLists
// decides which count and how they are read.
QHash<QString, QString> Tfrm_isprogrami::typedFilters() const
{
    QHash<QString, QString> typed;
    for (auto it = m_filterBoxes.cbegin(); it != m_filterBoxes.cend(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) typed.insert(it.key(), e->text());
        if (auto* b = qobject_cast<QComboBox*>(it.value())) typed.insert(it.key(), b->currentText());
    }
    return typed;
}

void Tfrm_isprogrami::showListCount()
{
    // rowCount covers the fetched rows, so a caller has to fetch the whole list first for the
    // number to be right.
    const QString count = QString::number(dataset().rowCount());
    lbl_kayitsayisi->setText(QStringLiteral("Kayıt : ") + count + QStringLiteral(" Adet"));
    statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + count);
}

// Builds the main list from the filter boxes. A filter that cannot be read ends the call with a
// warning before the dataset is touched, so the old list stays. Afterwards the former work order
// is looked for again, if the new list still holds it.
bool Tfrm_isprogrami::btn_listeleClick()
{
    columns::ListStatement statement;
    try {
        statement =
            WorkOrderLists(m_session.ctx.aktifsirketkodu).filtered(typedFilters(), parameter(24) != QLatin1String("H"));
    } catch (const std::invalid_argument& e) {
        messages().warning(QString::fromStdString(e.what()));
        return false;
    }
    // Copied before the statement opens, because the change of row can already replace m_row.
    const qint64 key = m_row.key;
    if (!runReportingErrors(messages(), [&] {
            statement.openIn(dataset());
            // Fetches the remaining rows at once; the count shown below and a print of the list
            // need them in full.
            dataset().fetchAll();
        }))
        return false;
    if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
    rowChanged();
    showListCount();
    return true;
}

bool Tfrm_isprogrami::btn_raporyazdirClick()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".Yetki : Print"));
        return false;
    }
    // The list is made again from the filter boxes before printing, so the paper follows what
    // stands in them now. With a filter that does not read nothing is printed.
    if (!btn_listeleClick()) return false;
    m_listPrinted = true;
    return outputs().printLayout(kServiceListLayout, dataset());
}

bool Tfrm_isprogrami::btn_aktarClick()
{
    if (!rights().has(shell::Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // An empty answer from the export counts as not done. The grid's header goes along with the
    // data and the title.
    return !outputs().excelAktar2(dataset(), windowTitle(), grid->horizontalHeader()).isEmpty();
}

// Shows the list of one state, counted from 0, in the tab one place further on. The texts in the
// filter boxes narrow these lists as well. An index out of range is ignored.
void Tfrm_isprogrami::showStateList(int stateTab)
{
    const QList<WorkOrderState> states = WorkOrderLists::states();
    if (stateTab < 0 || stateTab >= states.size()) return;
    // Adding the grid to another layout takes it out of the previous tab, so one grid and one
    // dataset serve all the state tabs.
    if (QWidget* place = lists->widget(stateTab + 1)) place->layout()->addWidget(grd_durum);
    const columns::ListStatement statement = WorkOrderLists(m_session.ctx.aktifsirketkodu)
                                                 .stateList(states.at(stateTab), typedFilters(), QDate::currentDate());
    runReportingErrors(messages(), [&] {
        statement.openIn(*m_stateRows);
        m_stateRows->fetchAll();
    });
    if (auto* model = qobject_cast<DatasetModel*>(grd_durum->model())) {
        // Set after the statement has opened, for the key and for the columns WorkOrderLists
        // names.
        model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.No"));
        for (const auto& [field, caption] : WorkOrderLists::stateColumns()) model->setCaption(field, caption);
    }
    statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(m_stateRows->rowCount()));
}

bool Tfrm_isprogrami::emrimailgonder()
{
    if (!rights().has(shell::Right::NETUYGULAMA)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    shell::EmailWindowRequest mail;
    if (!runReportingErrors(messages(), [&] {
            // Takes the database as well as the record, so its errors are reported here; the
            // customer's mail is made from m_row alone and needs no such guard.
            mail = WorkOrderMails::technicianMail(m_session.db, m_session.db.defaultTransaction(),
                                                  m_session.ctx.aktifsirketkodu, m_row);
        }))
        return false;
    return openWindow(mail);
}

bool Tfrm_isprogrami::MusteriyeMail1Click()
{
    if (!rights().has(shell::Right::NETUYGULAMA)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    return openWindow(WorkOrderMails::customerMail(m_row));
}

// Turns the material list into an invoice. It asks once, and once more beforehand if the work
// order is already marked as invoiced. The number and date in the boxes are passed on as typed,
// without a save. False means that no invoice was made by this call.
bool Tfrm_isprogrami::btn_faturalastirClick()
{
    if (!materialsEditable()) return false;
    if (m_row.text(QStringLiteral("FATURAKESILDIMI")) == QLatin1String("E") &&
        !messages().question(WorkOrderInvoicing::kAlreadyInvoiced))
        return false;
    if (!messages().question(WorkOrderInvoicing::kQuestion)) return false;
    WorkOrderInvoice invoice;
    const RecordValues typed = readControls();
    const TypedInvoiceNumber number{typed.text(QStringLiteral("FATURANO")),
                                    typed.values.value(QStringLiteral("FATURATARIHI")).toDateTime()};
    try {
        invoice = WorkOrderInvoicing(m_session.db, m_session.db.defaultTransaction(), m_session.ctx)
                      .invoice(m_row.key, number);
    } catch (const invoicing::InvoicePostingError& e) {
        // A posting error is a rule that was not met and is shown as a warning; a database error
        // is shown as an error. In both cases the boxes have not been changed yet.
        messages().warning(e.message());
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // The list holds the work order as stored now, invoiced: a cancel shows it so.
    try {
        // The invoice exists by now, so a failed refresh is reported and the work goes on to show
        // it.
        dataset().refresh();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // Starts from the boxes, so other typing that is still unsaved survives while the invoice's
    // number, date, mark and state are put in.
    RecordValues r = readControls();
    r.set(QStringLiteral("FATURANO"), invoice.FATURANO);
    r.set(QStringLiteral("FATURATARIHI"), invoice.FATURATARIHI);
    r.set(QStringLiteral("FATURAKESILDIMI"), invoice.FATURAKESILDIMI);
    r.set(QStringLiteral("DURUMU"), invoice.DURUMU);
    fill(r);
    // The lines are read again after invoicing, so the grid shows them as they are stored now.
    loadMaterials();
    messages().information(WorkOrderInvoicing::kDone);
    invoicing::InvoiceWindowRequest request;
    request.invoice = invoice.invoiceKey;
    openWindow(request);
    return true;
}

bool Tfrm_isprogrami::ResmiEkleClick(int slot)
{
    if (!rights().has(shell::Right::OZELYETKI1)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The picture is named after the stored key; a new work order has none yet.
    if (m_row.key <= 0 || isNewRecord()) {
        messages().warning(WorkOrderPictures::kSaveFirst);
        return false;
    }
    // The result tells whether the window opened. The pictures are read again in either case, so a
    // changed file is seen at once.
    const bool shown = openWindow(WorkOrderPictures::browserRequest(m_row.key, slot));
    resimlerigoster();
    return shown;
}

bool Tfrm_isprogrami::TamEkranClick(int slot)
{
    // Asks for the slot's own file, while the page asks for the one to be shown, which may be a
    // placeholder. A slot without a picture is therefore answered with the message and not with an
    // opened placeholder.
    const QString file = WorkOrderPictures(m_session.ctx.programyolu).file(m_row.key, slot);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        messages().warning(QStringLiteral("Resim Bulunamadı"));
        return false;
    }
    return shell::openDocument(file);
}

// Loads the pictures of the current work order into the labels. A new record uses key 0, so the
// pictures of the record shown before it do not remain.
void Tfrm_isprogrami::resimlerigoster()
{
    const WorkOrderPictures pictures(m_session.ctx.programyolu);
    const qint64 key = isNewRecord() ? 0 : m_row.key;
    m_shownPictures.clear();
    for (int slot = 1; slot <= WorkOrderPictures::kSlots; ++slot) {
        QLabel* box = img_resimler.at(slot - 1);
        const QString file = pictures.shown(key, slot);
        // A placeholder that cannot be read leaves the box empty.
        const QPixmap picture(file);
        if (picture.isNull()) {
            box->clear();
            // An empty entry keeps the list in step with the slots: the entry at slot - 1 belongs
            // to that slot even when an earlier one has no picture.
            m_shownPictures << QString();
            continue;
        }
        // Scaled to the label's present size with its proportions kept, so a tall picture leaves
        // room at the sides. A later change of the window's size does not scale it again by
        // itself.
        box->setPixmap(picture.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_shownPictures << file;
    }
}

}  // namespace nor::translation
