/*
 * Runs the contract window: a list of contracts in the grid and the current one spread over tabbed
 * pages, created, changed, saved and deleted through the record cycle of the base window. Field
 * tables describe the pages; from them one editor per column is built and kept in a map that
 * filling, reading, hiding and locking share. A row change copies the dataset row into `m_row` and
 * the editors; a save reads the editors back over `m_row` and hands the result to a ContractBook.
 * Pickers and leave-field rules take the same read, alter, refill path. Database work goes through
 * helpers that report errors.
 */
#include "tfrm_sozlesme.h"

#include "accountpicker.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "columnchoices.h"
#include "contractmail.h"
#include "contractpricing.h"
#include "contractseries.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "elidedlabel.h"
#include "fieldkind.h"
#include "messages.h"
#include "notesservice.h"
#include "picklists.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/contractrequests.h"
#include "requests/messagingrequests.h"
#include "tfrm_sozlesme_ara.h"
#include "typeddate.h"
#include "userpicker.h"
#include "windowcommand.h"
#include "windowrules.h"
#include "wrappingrow.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::contracts {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

// Asked by saveRecord for an ordinary save; a save made through the change command skips it.
const QString Tfrm_sozlesme::kSaveQuestion = QStringLiteral("Bu Sözleşme Bilgilerini Kaydetmek İstiyormusunuz ? ");
// Prefix of the window title; followCurrent appends the customer's name as its box shows it, so
// the trailing spaces and colon belong to the text.
const QString Tfrm_sozlesme::kCustomerCaption = QStringLiteral("Doğalgaz Taahhut Takibi           Müşteri Adı : ");
const QString Tfrm_sozlesme::kNeedsExtra = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.EkİşlemYap)");

namespace {

// fill writes dates in this pattern, except for the columns showsTime names, which get the one
// with hours and minutes. readControls tries the longer pattern first and leaves anything else to
// the general date parser.
const QString kDateFormatContract = QStringLiteral("dd.MM.yyyy");
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
const QString kMoneyFormat = QStringLiteral("#,##0.00");

/// The amounts of the pages, shown as money.
const QStringList& moneyColumns()
{
    // Membership matters only for columns that the record table types as numbers and whose value
    // is not null; fill gives those two decimals and thousands grouping. A number column missing
    // from here is still shown, but formatted by its column's kind instead.
    static const QStringList list = {
        QStringLiteral("TOPLAMBEDEL"),      QStringLiteral("GENELTOPLAM"),
        QStringLiteral("ISKONTOTUTARI"),    QStringLiteral("PESINAT"),
        QStringLiteral("POLICETUTARI"),     QStringLiteral("BAKIYE"),
        QStringLiteral("HAKEDIS"),          QStringLiteral("DOGALGAZUSTAKESINTISI"),
        QStringLiteral("KOLONHAKEDIS"),     QStringLiteral("KOLONUSTAKESINTISI"),
        QStringLiteral("KOLONBIRIMUCRETI"), QStringLiteral("EKUSTAHAKEDISI"),
        QStringLiteral("EKUSTAKESINTISI"),  QStringLiteral("SATISCIPRIMI"),
        QStringLiteral("SOZLESMEMALIYETI"), QStringLiteral("SOZLESMEKARTUTARI"),
    };
    return list;
}
// Sizes the parameter table in windowDefinition and bounds the loop in parameters(), so both
// change together. Parameter numbers start at 1: `parameter(1)` is the first row of the table and
// `parameter(57)` the last.
constexpr int kParameterCount = 57;

/// How a column is entered on its page.
enum class KindContract { Line, ReadOnly, Flag, List };

// One entry of a page. An entry with just a column and a caption is a plain line. For a List,
// `items` left null means the contract states of the book, while a text that starts with '|' gives
// a blank first choice. Captions hold Turkish letters and are decoded as UTF-8; column names are
// plain Latin-1.
struct FieldContract {
    const char* column;
    const char* caption;
    KindContract kind = KindContract::Line;
    const char* items = nullptr;  ///< a List's items, separated by '|'
};

// Being null is the point: itemsOf takes a List without an item text to mean the book's states, so
// "SONUC" follows that list instead of a copy kept here.
const char* const kStates = nullptr;  // the state list comes from the book

// Turns a field's description into the choices of its combo box. "P|R|D" gives three items, and
// "|S200|S300|CES200|S700" gives five, the first of them blank so that the user can choose
// nothing. The boxes are editable, so these are suggestions: a stored value outside the list is
// still shown.
QStringList itemsOf(const FieldContract& f)
{
    // A flag is stored as the letter itself, since readControls takes the box's text as the
    // column's value.
    if (f.kind == KindContract::Flag) return {QStringLiteral("E"), QStringLiteral("H")};
    if (f.kind != KindContract::List) return {};
    if (!f.items) return ContractBook::states();
    return QString::fromUtf8(f.items).split(QLatin1Char('|'));
}

// Fields with these items store the whole word, unlike a Flag, which stores "E" or "H". Turning
// one of them into a Flag would leave the stored words outside its list.
const char* const kYesNoContract = "Evet|Hayır";

// The pages' fields, in the order the pages show them.
const QList<FieldContract>& generalFields()
{
    // Order fixes position: four fields go in a row, so entries 0 to 3 fill the first row and
    // "MUHENDISADI", entry 4, begins the second. buildPages puts the salesman picker at the end of
    // row 0 and the engineer picker at the end of row 1, so moving either field to another row
    // parts it from its button.
    static const QList<FieldContract> f = {
        {"KAYITNO", "K.NO", KindContract::ReadOnly},
        {"SOZLESMENO", "Sözleşme No"},
        {"SOZLESMETARIHI", "Sözleşme Tarihi"},
        {"YETKILI", "Sat.Temsilcisi", KindContract::List, ""},
        {"MUHENDISADI", "Mühendis"},
        {"SOZLESMEYAPAN", "SÖZ.YAPAN"},
        {"ISINALINISSEKLI", "İşin Alınış Şekli", KindContract::List, "|RIROVERID|ŞİRKET|TAVSİYE|REKLAM"},
        {"TESISATNO", "Tesisat No"},
        {"BOLGE", "Bölge No"},
        {"BINANO", "Bina No"},
        {"PROJENO", "Proje No"},
        {"ACIKLAMA", "Açıklama"},
    };
    return f;
}

// These columns are also the ones hidden, with their labels, from a user without the right
// `CARIBILGIGOR`; a field added here falls under that right without further code.
const QList<FieldContract>& customerFields()
{
    static const QList<FieldContract> f = {
        {"CARIKOD", "Cari Kod", KindContract::ReadOnly},
        {"CARIUNVAN", "Cari Ünvan"},
        {"TCKIMLIKNO", "T.C.Kimlik No"},
        {"ADRES", "Adres"},
        {"CARIIL", "İl"},
        {"CARIILCE", "İlçe"},
        {"TEL1", "Telefon"},
        {"CEPTEL", "Cep Tel"},
    };
    return f;
}

// The title does three jobs: it is the tab's text, the page's object name, and the key by which
// applyRights, the work page's colouring and the survey date command find the page. A changed
// title has to be changed in those places too, or the page is no longer found and its right no
// longer hides it.
struct PageContract {
    const char* title;
    QList<FieldContract> fields;
};

// The first column of each page is its identity in buildPages, which tests it to decide which
// switches, pickers or boxes to add; putting another field first would drop those controls. A
// column may stand on one page only, because the editors are kept in a map by column name and a
// second editor would replace the first.
const QList<PageContract>& otherPages()
{
    static const QList<PageContract> pages = {
        {"Ücret Bilgileri",
         {{"TOPLAMBEDEL", "Sözleşme Bedeli"},
          {"GENELTOPLAM", "Toplam Tutar", KindContract::ReadOnly},
          {"ISKONTOTUTARI", "İskonto Tutarı"},
          {"PESINAT", "Peşinat"},
          {"SENETSAYISI", "Senet Sayısı"},
          {"SENETBASTARIHI", "İlk Senet Vadesi"},
          {"SENETLER", "Ödeme Planı"},
          {"ODEMESEKLI", "Ödeme Şekli", KindContract::List,
           "|NAKIT|ÇEK|SENET|ÇEK SENET|HAVALE|KREDI KARTI|MAIL ORDER|SANAL POS|ACIK"},
          {"OTOSENETOLUSTUR", "Oto.Senet Oluştur", KindContract::Flag},
          {"CHATMA", "İşlemleri Cari Hareket İşle", KindContract::Flag},
          {"BAKIYE", "Bakiye", KindContract::ReadOnly},
          {"BAKIYEDURUMU", "Bakiye Durumu", KindContract::ReadOnly}}},
        {"Usta Bilgileri",
         {{"USTAKODU", "Usta Kodu", KindContract::ReadOnly},
          {"YAPANUSTA", "Usta Adı"},
          {"HAKEDIS", "Hakediş"},
          {"DOGALGAZHAKEDISTARIHI", "Hakediş Tarihi"},
          {"DOGALGAZUSTAKESINTISI", "Kesinti Tutarı"},
          {"ISEBASLAMATARIHI", "D.Başlama Tarihi"},
          {"BASLAMATARIHIDURUMU", "Başlama Durumu", KindContract::List, "P|R|D"},
          {"ISBITISTARIHI", "İş Bitiş Tarihi"},
          {"USTAGUNSAYISI", "Gün Sayısı", KindContract::ReadOnly},
          {"USTAISIBITTIMI", "Usta İşi Bitti mi ?", KindContract::Flag},
          {"KOLONUSTAKODU", "Kolon Usta Kodu", KindContract::ReadOnly},
          {"KOLONUSTAADI", "Kolon Usta Adı"},
          {"KOLONHAKEDIS", "Kolon Hakediş"},
          {"KOLONHAKEDISTARIHI", "Kolon Hakediş Tarihi"},
          {"KOLONUSTAKESINTISI", "Kolon Kesinti Tutarı"},
          {"KOLANBASTARIHI", "Kolon Baş.Tarihi"},
          {"KOLANBITTARIHI", "Kolon Bitiş Tarihi"},
          {"KOLONBIRIMUCRETI", "Birim Fiyatı"},
          {"KOLANMT", "Kolon Metrajı"},
          {"KOLONISIBITTIMI", "Kolon İşi Bitti mi ?", KindContract::Flag},
          {"EKUSTAKODU", "Ek Usta Kodu"},
          {"EKUSTAADI", "Ek Usta Adı"},
          {"EKUSTAISTANIMI", "İş Tanımı"},
          {"EKUSTAHAKEDISI", "Ek Usta Hakedişi"},
          {"EKUSTAHAKEDISTARIHI", "Ek Usta Hakediş Tarihi"},
          {"EKUSTAKESINTISI", "Ek Usta Kesintisi"},
          {"EKUSTABASLAMATARIHI", "Ek Usta Baş.Tarihi"},
          {"EKUSTABITISTARIHI", "Ek Usta Bitiş Tarihi"},
          {"EKUSTAISIBITTIMI", "Ek Usta İşi Bitti mi ?", KindContract::Flag},
          {"USTALARISIBITTIRDIMI", "Ustaların İşi Bitiridi mi ?", KindContract::Flag},
          {"SONUC", "Sonuç", KindContract::List, kStates}}},
        {"Yapılacak İşler",
         {{"KATKALORIFERI", "Katkalorferi", KindContract::Flag},
          {"KATKALORIFERISAYISI", "Katkalorferi Sayısı"},
          {"DAIREICI", "Doğalgaz", KindContract::Flag},
          {"DAIREICISAYISI", "Doğalgaz Sayısı"},
          {"TADILAT", "Teknik Tadilat", KindContract::Flag},
          {"KOMBIMONTAJ", "Kombi Montajı", KindContract::Flag},
          {"KOMBIMONTAJSAYISI", "Kombi Sayısı"},
          {"RADYATORMONTAJI", "Radyatör Montajı", KindContract::Flag},
          {"RADYATORMONTAJISAYISI", "Radyatör Sayısı"},
          {"SUTESISATI", "Su Tesisatı", KindContract::Flag},
          {"PLASTIKTESISATDURUMU", "Plastik Tesisat", KindContract::Flag},
          {"SOBATESISATI", "Soba Tesisat", KindContract::Flag},
          {"KOLONTESISATI", "Kolon Tesisatı", KindContract::Flag},
          {"SATISISI", "Satış", KindContract::Flag},
          {"MONTAJ", "Montaj", KindContract::Flag},
          {"PROJECIZIMI", "Proje Cizimi", KindContract::Flag},
          {"KLIMAMONTAJI", "Klima", KindContract::Flag},
          {"SOHBENMONTAJI", "Şohben", KindContract::Flag},
          {"FULLTESISAT", "Full Tesisat", KindContract::Flag}}},
        {"Sözleşme Bilgileri",
         {{"KOLONTESISATISEKLI", "Tesisat Şekli", KindContract::List, "|YER ALTI|YER ÜSTÜ|YERALTI-ÜSTÜ"},
          {"SERVISKUTUSUVARMI", "Servis Kutusu Var mı ?", KindContract::Flag},
          {"KUTUNUNTIPI", "Kutunun Tipi", KindContract::List, "|S200|S300|CES200|S700"},
          {"KAROTGEREKLIMI", "Karot Gerekli mi ?", KindContract::Flag},
          {"KOLONAGIZSAYISIDUKKAN", "Dükkan"},
          {"KOLONAGIZSAYISIDAIRE", "Daire"},
          {"KOLONAGIZSAYISIKAPICI", "Kapıcı"},
          {"KOLONAGIZSAYISIILERIYE", "İleriye"},
          {"KOLONAGIZSAYISIYANBINA", "Yan Bina"},
          {"KOLON", "Kolon (Ağız)"},
          {"REGULATORDURUMU", "Regülatör", KindContract::List, kYesNoContract},
          {"DEPREMSENSORU", "Deprem Sensörü", KindContract::List, kYesNoContract},
          {"ALARMCIHAZDURUMU", "Gaz Alarmı", KindContract::List, kYesNoContract},
          {"SELONOITVANADURUMU", "Selenoid Vana", KindContract::List, kYesNoContract},
          {"SAYACDURUMU", "Sayac Durumu", KindContract::List,
           "İgdaş|Palgaz|İzmirgaz|Bursagaz|Samgaz|Trakyagaz|Cordaş|Armadaş|Firma"},
          {"KOMBI", "Cihaz Adı"},
          {"CIHAZMARKASI", "Cihaz Markası"},
          {"CIHAZSERINO", "Cihaz Seri No"},
          {"DVANA", "D.Vanası"},
          {"TESISATTURU", "Tesisat Türü", KindContract::List, "FOLYOLU|FOLYOSUZ|BAKIR|MOBIL|YER.ISITMA"},
          {"SUTESISATISEKLI", "Su Tesisatı Şekli", KindContract::List, "|MEVCUT|ŞAP ALTI|ŞAP ÜSTÜ|KOLLEKTÖR BAĞ."},
          {"KALORIFERSEKLI", "Kalorifer Şekli", KindContract::List, "|MEVCUT|ŞAP ALTI|ŞAP ÜSTÜ"},
          {"DAIREICIAGIZ", "Ağız Farkı"},
          {"GRUPSAYISI", "Grup Sayısı"},
          {"DAIREICIOLCUSU", "Boru Capı"},
          {"CIHAZADI2", "2.Cihaz"},
          {"CIHAZADI3", "3.Cihaz"}}},
        {"Radyator Bilgileri",
         {{"SALON", "Salon"},
          {"OTURMAODASI", "Oturma Odası"},
          {"YATAKODASI", "Yatak Odası"},
          {"COCUKODASI", "Cocuk Odası"},
          {"MUTFAK", "Mutfak"},
          {"BANYO", "Banyo"},
          {"ANTRE", "Antre"},
          {"ODA1", "Salon 2"},
          {"ODA2", "Oda 1"},
          {"ODA3", "Oda 2"},
          {"HAVLUPAN", "Havlupan"},
          {"TOPLAMRADYOTOR", "Toplam Radyatör"},
          {"RADYATORMARKASI", "Radyatör Markası"},
          {"RVANA", "R.Vanası"},
          {"RADTOPLAMA", "Radyator Miktarlarını Topla ", KindContract::Flag},
          {"KACKAT", "Kaç Kat"}}},
        {"Proje Bilgileri",
         {{"ROLEVEDURUMU", "Roleve Çıkarıldı mı?", KindContract::Flag},
          {"ROLEVETARIHI", "Roleve Tarihi"},
          {"PROJECIZILDIMI", "Proje Cizildi mi?", KindContract::Flag},
          {"PRJCIZTARIHI", "Proje Çizim Tarihi"},
          {"SIGORTADURUMU", "Sigortası Yapıldı mı?", KindContract::Flag},
          {"SIGYAPTARIHI", "Sigorta Tarihi"},
          {"PROJEVERILDIMI", "Proje Verildi mi?", KindContract::Flag},
          {"PRJVERTARIHI", "Proje Veriliş Tarihi"},
          {"PROJEONAYI", "Proje Onaylandı mi?", KindContract::Flag},
          {"PRJONAYTARIHI", "Proje Onay Tarihi"},
          {"SOZLESMEDURUMU", "Sözleşme Yapıldı mı?", KindContract::Flag},
          {"SOZYAPTARIHI", "Sözleşme Yapılış Tarihi"},
          {"KONTROLYAPILDIMI", "Kontrol Yapıldı mı?", KindContract::Flag},
          {"KONTROLTARIHI", "Kontrol Tarihi"},
          {"GAZVERILDIMI", "Gaz Verildi mi?", KindContract::Flag},
          {"GAZACMATARIHI", "Gaz Acma Tarihi"},
          {"DEVREYEALMADURUMU", "Devreye Alındı mı ?", KindContract::List, "E|H|X"},
          {"DEVREYEALMATARIHI", "Devreye Alma Tarihi"},
          {"GAZACRANDTARIHI", "Gaz Ac. Rand. Tar."},
          {"GAZACILMAMASEBEBI", "Gaz Açılmama Sebebi", KindContract::List, "|USTADAN|TEKNİSYENDEN|MÜŞTERİDEN|PROJEDEN"},
          {"PROJESORUMLUSU", "Proje Sorumlusu"},
          {"PROJEACIKLAMA", "Proje Açıklama"},
          {"POLICENO", "Police No"},
          {"POLICETUTARI", "Tutarı"},
          {"SERVISADI", "Servis Adı"},
          {"BELGENO", "Belge No"},
          {"FISNO", "Fiş No"},
          {"MEMNUNIYETDURUMU", "Memnuniyet", KindContract::Flag},
          {"MEMNUNIYETACIKLAMASI", "Memnuniyet Açıklaması"}}},
        {"Kontrol",
         {{"BEYANATAGOREONAY", "Beyanata Göre Sözleşme Onayı", KindContract::Flag},
          {"BEYANATFARKLILIGI", "Beyanat Farklılığı", KindContract::Flag},
          {"SATISCIKODU", "Satıcı Kodu", KindContract::ReadOnly},
          {"SATISCIPRIMI", "Satıcı Primi"},
          {"PRIMATMADURUMU", "Satıcı Personele Prim Atsın mı ? ", KindContract::Flag},
          {"FATURAKESILDIMI", "Fatura Kesildi mi ?", KindContract::Flag},
          {"KILIT", "Kayıt Kilidi", KindContract::Flag},
          {"KULLANICI", "Kullanıcı", KindContract::ReadOnly},
          {"DEGISTIRMETARIHI", "Değiştirme Tarihi", KindContract::ReadOnly}}},
    };
    return pages;
}

/// The columns that show the time of day besides the date.
bool showsTime(const QString& column)
{
    // The other date columns are shown without their time, and readControls then gives them
    // midnight. This one is a read-only field, so its stored time survives a save untouched.
    return column == QLatin1String("DEGISTIRMETARIHI");
}

// An "E"/"H" choice that starts on "E". The box is not editable, so setting a text that is neither
// item leaves the current choice as it is.
QComboBox* switchBox(QWidget* parent, const char* name)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->addItems({QStringLiteral("E"), QStringLiteral("H")});
    return b;
}

/// Draws the contract list's cells in the colours the window gives them.
class ListStyleDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the window and asks it for the style of each cell while painting, so
    // the window must be alive whenever the grid paints. The parent passed in owns the delegate.
    ListStyleDelegate(const Tfrm_sozlesme& window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the model and would overwrite
        // colours set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (const std::optional<CellStyle> style = m_window.cellStyle(index)) {
            option->backgroundBrush = style->background;
            // A style may give a background without a text colour; the palette's own text colour
            // then stays.
            if (style->text) option->palette.setColor(QPalette::Text, *style->text);
        }
    }

private:
    const Tfrm_sozlesme& m_window;
};

// Creates a named button and puts it at the end of the given layout. Auto-default is switched off
// because in a dialog Enter typed in a field could otherwise press such a button.
QPushButton* buttonContract(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

/// What a box of the pages shows.
QString shownText(const QWidget* box)
{
    // Casting a null pointer gives null, so a column without an editor yields an empty text
    // instead of a crash.
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* b = qobject_cast<const QComboBox*>(box)) return b->currentText();
    return {};
}

}  // namespace

// Static, because the constructor hands the result to the base class before any member of this
// window exists. It may use nothing but constants and other static functions.
shell::ModuleWindowDefinition Tfrm_sozlesme::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("sozlesme");
    d.windowKey = QStringLiteral("sozlesme");
    d.caption = QStringLiteral("Sözleşmeler");
    d.gridLayoutFile = QStringLiteral("SOZLESMETABLOAYAR.ini");
    // Positions count from 1 like the parameter numbers: 47 to 50 are the four mail rows of the
    // table below.
    d.longParameterPositions = {47, 48, 49, 50};
    // btn_kaydetClick shows this text itself when the contract is not open for change, ahead of
    // the check of rights.
    d.texts.saveWhileLocked = QStringLiteral(
        " UYARI  SÖZLEŞME KİLİTLİ .... Sözleşmede Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Bu Modüldeki Tam Yetki Sahibi Yetkilidir.");
    d.texts.deleteQuestion = QStringLiteral("Bu Sözleşmeyi Silmek İstiyormusunuz ? ");
    const QString noContracts =
        QStringLiteral("<Hiç Kayıt Yok. Yeni SÖZLEŞME için YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");
    d.shared = {
        shell::shared::emptyText(noContracts),
        shell::shared::pickList(QStringLiteral("SONUC"), QStringLiteral("SOZSONUC.txt"), QStringLiteral("Sonuc"))
            .inMenu(QStringLiteral("İşlemler"))
            .inGroup(QStringLiteral("Çoktan Secmeli Düzenle"))
            .withRight(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki.EkİşlemYap)")),
    };
    // The rows are the installation's: labels name the effect, defaults are the plain choice.
    static const std::pair<const char*, const char*> rows[kParameterCount] = {
        {"Hakediş Yönü Göster", "H"},
        {"Yeni Sözleşme Cari Hareket İşle", "E"},
        {"Cari Hareket ve Prim Alanlarını Göster", "E"},
        {"Usta Hakedişini Cariye İşle", "E"},
        {"Peşinatı Kasaya İşle", "E"},
        {"Sözleşme Bedelini Cariye İşle", "E"},
        {"Radyatör Toplama", "H"},
        {"Sözleşme Formu", "sozlesme1.frf"},
        {"İş Emri Formu", "is_cikis_emri.frf"},
        {"Hazır Raporlar Formu", "istakibi1.frf"},
        {"Sayac Durumu", "İgdaş"},
        {"Bölge No", ""},
        {"Usta Hakedişi", ""},
        {"Satıcı Prim Atsın", "H"},
        {"Satıcı Primi", ""},
        {"Usta Özel Kod 3", ""},
        {"Satıcı Özel Kod 3", ""},
        {"Usta Programı", ""},
        {"İş Seçili Değeri", "E"},
        {"İş Seçilmemiş Değeri", "H"},
        {"Oto.Senet Oluştur", "H"},
        {"İşleme Kutularını Göster", "E"},
        {"Her Kayıtta Bakiye hesapla", "H"},
        {"", ""},
        {"Kolon Tesisatı Stok Kodu", ""},
        {"Katkalorifer Stok Kodu", ""},
        {"Daire İçi Stok Kodu", ""},
        {"Teknik Tadilat Stok Kodu", ""},
        {"Kombi Montajı Stok Kodu", ""},
        {"Radyatör Montajı Stok Kodu", ""},
        {"", ""},
        {"Su Tesisatı Stok Kodu", ""},
        {"Plastik Tesisat Stok Kodu", ""},
        {"Soba Tesisatı Stok Kodu", ""},
        {"Proje Çizimi Stok Kodu", ""},
        {"", ""},
        {"Sayac Stok Kodu", ""},
        {"Alarm Stok Kodu", ""},
        {"Selenoid Vana Stok Kodu", ""},
        {"Regülatör Stok Kodu", ""},
        {"Deprem Sensörü Stok Kodu", ""},
        {"Doğalgaz Ustası Stok Kodu", ""},
        {"Kolon Ustası Stok Kodu", ""},
        {"Ek Usta Stok Kodu", ""},
        {"Montaj Stok Kodu", ""},
        {"Ücretlendirme", "H"},
        // Rows 47 to 50: the contract mail's sender name, server, user and password.
        {"Mail Görünen İsim", ""},
        {"Mail Sunucusu", ""},
        {"Mail Kullanıcısı", ""},
        {"Mail Şifresi", ""},
        {"Sıralama Alanı", ""},
        {"", ""},
        {"", ""},
        {"", ""},
        {"", ""},
        {"", ""},
        {"İş Programı Uyarısı", "H"},
    };
    // A row's number is its place in the table, so the blank rows have to stay. Dropping blank row
    // 24 would move "Kolon Tesisatı Stok Kodu" from 25 to 24 and shift every later number, among
    // them 42 and 43 for the craftsmen, 46 for the pricing switch's label and 51 for the sort
    // column.
    for (const auto& [label, value] : rows)
        d.parameters << shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), {}};
    return d;
}

// Builds the window in an order that matters: the pages create the editors and buttons, the
// commands connect those buttons and create the menus, and the signals come after both because
// their handlers use all of it. The request says which customer the window was opened for and is
// kept, as the list is read from it again at each reopening. No data is read here; that waits for
// loadData.
Tfrm_sozlesme::Tfrm_sozlesme(shell::Session& session, Messages& messages, shell::ContractWindowRequest request,
                             QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Tfrm_sozlesme"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1200, 860);
    buildPages();
    buildCommands();
    connectWorkItems();
    // Moving in the grid refills the pages through rowChanged, which ignores the signal while a
    // contract is open for change.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // The radiator total and the milestone dates fill themselves in as their fields are left.
    for (const QString& room : ContractBook::radiatorFields())
        if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(room)))
            connect(e, &QLineEdit::editingFinished, this, [this] { radiatorLeft(); });
    // Only columns for which the book names a milestone date are connected. Each of them must be a
    // Flag or a List, because the line edit connected here exists just in an editable combo box.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (ContractBook::milestoneDate(it.key()).isEmpty()) continue;
        auto* box = qobject_cast<QComboBox*>(it.value());
        // Copied, since the handler runs long after the loop and its iterator are gone.
        const QString column = it.key();
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, column] { milestoneLeft(column); });
    }
    // The work page takes its colours when shown.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() && pages->currentWidget()->objectName() == QStringLiteral("Yapılacak İşler"))
            colourWorkItems();
    });
    // The grid is for choosing a row; values are changed on the pages, where the lock and the
    // rights are applied.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of its delegate, so the grid is also given as its parent,
    // which deletes it.
    grid->setItemDelegate(new ListStyleDelegate(*this, grid));
    // The list's pop-up: the record commands, then the quick status commands.
    pm_liste = new QMenu(this);
    pm_liste->setObjectName(QStringLiteral("pm_liste"));
    pm_liste->addActions({Yeni1, Degistir1, Kaydet1, Sil1});
    pm_liste->addSeparator();
    for (const QuickStep& step : ContractStates::quickSteps()) {
        // The caption is the command's identity: the handler passes it to quickStep, and
        // prepareListMenu looks the step up again from the item's text. An item whose text is
        // altered would no longer be recognised as a step.
        QAction* item = pm_liste->addAction(step.caption);
        const QString caption = step.caption;
        connect(item, &QAction::triggered, this, [this, caption] { quickStep(caption); });
    }
    pm_liste->addSeparator();
    connect(pm_liste->addAction(QStringLiteral("Secilenleri Getir")), &QAction::triggered, this,
            [this] { SadeceSecilenleriGetir1Click(); });
    // The steps on offer depend on the current contract, so they are chosen anew each time the
    // menu is about to open.
    connect(pm_liste, &QMenu::aboutToShow, this, [this] { prepareListMenu(); });
    buildFieldTools();
    // This policy makes the grid send customContextMenuRequested instead of opening a menu itself.
    // For a scrolling view the position is in viewport coordinates, hence the mapping through the
    // viewport and not the grid.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_liste->popup(grid->viewport()->mapToGlobal(at)); });
}

Tfrm_sozlesme::~Tfrm_sozlesme() = default;

// Gives a new ContractBook at each call, built with the rights as they are now. What is set on one
// of them, such as the cash box or the pricing, does not reach the next, which is why saveRecord
// holds a single one from its checks to the save.
ContractBook Tfrm_sozlesme::book() const
{
    return ContractBook(m_session.db, m_session.ctx, rights());
}

// Rearranges the frame's layout and creates the editors from the field tables. From top to bottom
// it leaves the tool buttons, the grid and a lower part, in which the pages stand beside the extra
// commands. The frame's own entry panel becomes the first page, so that what the frame does to
// that panel still applies to it.
void Tfrm_sozlesme::buildPages()
{
    // The result of the cast is used unchecked: the frame's layout has to be a vertical box.
    auto* windowLayout = qobject_cast<QVBoxLayout*>(layout());
    // The tool bar under the lock caption, the grid above the pages.
    // The commands go on in a second line where the window is narrow: in one
    // row they widened the window as a saved contract brought its buttons.
    auto* tools = new QWidget(this);
    auto* toolRow = new WrappingRow(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    btn_kapat = buttonContract(tools, toolRow, "btn_kapat", QStringLiteral("Kapat"));
    btn_sil = buttonContract(tools, toolRow, "btn_sil", QStringLiteral("Sil"));
    btn_yeni = buttonContract(tools, toolRow, "btn_yeni", QStringLiteral("Yeni"));
    btn_kaydet = buttonContract(tools, toolRow, "btn_kaydet", QStringLiteral("Kaydet"));
    btn_degistir = buttonContract(tools, toolRow, "btn_degistir", QStringLiteral("Değiştir"));
    btn_ilk = buttonContract(tools, toolRow, "btn_ilk", QStringLiteral("|<"));
    btn_onceki = buttonContract(tools, toolRow, "btn_onceki", QStringLiteral("<"));
    btn_sonraki = buttonContract(tools, toolRow, "btn_sonraki", QStringLiteral(">"));
    btn_son = buttonContract(tools, toolRow, "btn_son", QStringLiteral(">|"));
    btn_bul = buttonContract(tools, toolRow, "btn_bul", QStringLiteral("Sözleşme Bul  Ctrl+F"));
    btn_iptal = buttonContract(tools, toolRow, "btn_iptal", QStringLiteral("İptal"));
    btn_ch = buttonContract(tools, toolRow, "btn_ch", QStringLiteral("C.H"));
    cmb_hizlimenu = addQuickMenuBox(tools);
    toolRow->addWidget(cmb_hizlimenu);
    windowLayout->insertWidget(windowLayout->indexOf(lbl_kilit) + 1, tools);

    auto* lower = new QWidget(this);
    auto* lowerRow = new QHBoxLayout(lower);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    // The lower part first takes the panel's place, then the grid is moved to just above it. The
    // replacement must come first, because the grid's new position is looked up from where the
    // lower part stands.
    windowLayout->replaceWidget(panel, lower);
    windowLayout->removeWidget(grid);
    windowLayout->insertWidget(windowLayout->indexOf(lower), grid, 1);
    pages = new QTabWidget(lower);
    pages->setObjectName(QStringLiteral("pages"));
    // Every page's name in sight: a scrolling tab bar hid "Kontrol" past its end.
    pages->setUsesScrollButtons(false);
    // Stretch 3 here against 1 for the extra commands added later: of the spare width the pages
    // get three parts in four.
    lowerRow->addWidget(pages, 3);

    const QString folder = m_session.ctx.programyolu;
    // Lays out one label and one editor per field, registers the editor under its column name and
    // returns how many were made. Field `i` goes to row `i / columns`, and each field takes two
    // grid columns: with three fields to a row, field 4 has its label at row 1, column 2 and its
    // editor at row 1, column 3. The cost box further down uses it as well, so its fields are
    // filled like any other.
    const auto addFields = [this, &folder](QWidget* page, QGridLayout* grid, const QList<FieldContract>& fields,
                                           int columns) {
        int i = 0;
        for (const FieldContract& f : fields) {
            const QString key = QString::fromLatin1(f.column);
            auto* label = new QLabel(QString::fromUtf8(f.caption), page);
            label->setObjectName(QStringLiteral("lbl_") + key);
            QWidget* editor = nullptr;
            if (f.kind == KindContract::Flag || f.kind == KindContract::List) {
                auto* b = new QComboBox(page);
                // Editable, so that a stored value which is no longer in the list can still be
                // shown and saved back.
                b->setEditable(true);
                QStringList items = itemsOf(f);
                // The salesman list comes from a file in the program folder and replaces whatever
                // the field table gave.
                if (key == QLatin1String("YETKILI"))
                    items = shell::picklists::items(folder, QStringLiteral("ILGILI.txt"));
                b->addItems(items);
                editor = b;
            } else {
                auto* e = new QLineEdit(page);
                // A column the record table does not know gets neither a length limit nor a date
                // box, and readControls skips it.
                if (const columns::TableColumn* c = ContractBook::records().column(key)) {
                    if (c->type == columns::ColumnType::Text && c->width > 0) e->setMaxLength(c->width);
                    if (c->type == columns::ColumnType::Date) makeTypedBox(e);
                }
                // Who made the contract: two letters, however wide the column.
                if (key == QLatin1String("SOZLESMEYAPAN")) e->setMaxLength(2);
                // The survey date is an ordinary field in the table but starts read-only.
                // readControls passes over read-only lines, so its stored value is kept until
                // "Roleve Tarihi Değiştir" opens the box.
                e->setReadOnly(f.kind == KindContract::ReadOnly || key == QLatin1String("ROLEVETARIHI"));
                editor = e;
            }
            // The editor is named by its column and the label "lbl_" plus the column.
            // readControls, applyRights and radiatorLeft find the label by that name and use it
            // without a check, so every editor in the map needs its label.
            editor->setObjectName(key);
            label->setBuddy(editor);
            m_editors.insert(key, editor);
            grid->addWidget(label, i / columns, (i % columns) * 2);
            grid->addWidget(editor, i / columns, (i % columns) * 2 + 1);
            ++i;
        }
        return i;
    };

    // "Genel Bilgiler": the frame's entry panel, the customer's fields first.
    auto* generalLayout = new QVBoxLayout(panel);
    lbl_musteri = new QLabel(QStringLiteral("Müşteri Bilgisi"), panel);
    lbl_musteri->setObjectName(QStringLiteral("lbl_musteri"));
    QFont heading = lbl_musteri->font();
    heading.setBold(true);
    lbl_musteri->setFont(heading);
    generalLayout->addWidget(lbl_musteri);
    auto* customerGrid = new QGridLayout;
    addFields(panel, customerGrid, customerFields(), 4);
    auto* customerPick = new QPushButton(QStringLiteral("..."), panel);
    customerPick->setObjectName(QStringLiteral("btn_musteriara"));
    customerPick->setToolTip(QStringLiteral("Müşteri Arama"));
    // Four fields to a row take grid columns 0 to 7, so 8 and 9 are the first free places at the
    // end of the row.
    customerGrid->addWidget(customerPick, 0, 8);
    connect(customerPick, &QPushButton::clicked, this, [this] { MusteriAra1Click(); });
    // The material list of the contract, without a caption (its command is "Kriter Hesabı").
    btn_malzemelistesi = new QPushButton(panel);
    btn_malzemelistesi->setObjectName(QStringLiteral("btn_malzemelistesi"));
    btn_malzemelistesi->setToolTip(QStringLiteral("Malzeme Listesi"));
    btn_malzemelistesi->setAutoDefault(false);
    btn_malzemelistesi->setFixedWidth(customerPick->sizeHint().width());
    customerGrid->addWidget(btn_malzemelistesi, 0, 9);
    generalLayout->addLayout(customerGrid);
    m_customerControls << lbl_musteri << customerPick;
    // applyRights shows or hides this list as one. Hidden editors stay in the map and go on being
    // filled and read, so a save by a user who may not see the customer keeps the customer's data.
    for (const FieldContract& f : customerFields()) {
        const QString key = QString::fromLatin1(f.column);
        m_customerControls << m_editors.value(key) << findChild<QLabel*>(QStringLiteral("lbl_") + key);
    }
    auto* generalGrid = new QGridLayout;
    addFields(panel, generalGrid, generalFields(), 4);
    auto* salesmanPick = new QPushButton(QStringLiteral("..."), panel);
    salesmanPick->setObjectName(QStringLiteral("btn_saticiara"));
    salesmanPick->setToolTip(QStringLiteral("Satış Elemanı Ara"));
    generalGrid->addWidget(salesmanPick, 0, 8);
    connect(salesmanPick, &QPushButton::clicked, this, [this] { SaticiAra1Click(); });
    auto* engineerPick = new QPushButton(QStringLiteral("..."), panel);
    engineerPick->setObjectName(QStringLiteral("btn_muhendisara"));
    engineerPick->setToolTip(QStringLiteral("Mühendis Arama"));
    generalGrid->addWidget(engineerPick, 1, 8);
    connect(engineerPick, &QPushButton::clicked, this, [this] { MuhendisAra1Click(); });
    generalLayout->addLayout(generalGrid);
    generalLayout->addStretch(1);
    // This has to be the first tab: followLock disables the pages from index 1 on and goes back to
    // index 0 when the contract locks.
    pages->addTab(panel, QStringLiteral("Genel Bilgiler"));

    for (const PageContract& p : otherPages()) {
        auto* page = new QWidget(pages);
        page->setObjectName(QString::fromUtf8(p.title));
        auto* pageLayout = new QVBoxLayout(page);
        auto* fieldGrid = new QGridLayout;
        const int count = addFields(page, fieldGrid, p.fields, 3);
        pageLayout->addLayout(fieldGrid);
        // Comparing with a string_view compares the characters; two plain `const char*` would
        // compare addresses, which need not match for equal texts.
        if (p.fields.first().column == std::string_view("TOPLAMBEDEL")) {
            ComboBox3 = switchBox(page, "ComboBox3");
            ComboBox4 = switchBox(page, "ComboBox4");
            // The row is worked out from the field count to lie below the last field. Twelve
            // fields at three to a row fill rows 0 to 3, and 12 / 3 + 1 puts the switches in row
            // 5, past an empty row 4. The craftsman page has 31 fields in rows 0 to 10, and its
            // switches go directly below, in row 11.
            fieldGrid->addWidget(new QLabel(QStringLiteral("Bedel C.H"), page), count / 3 + 1, 0);
            fieldGrid->addWidget(ComboBox3, count / 3 + 1, 1);
            fieldGrid->addWidget(new QLabel(QStringLiteral("Peşinat Kasa"), page), count / 3 + 1, 2);
            fieldGrid->addWidget(ComboBox4, count / 3 + 1, 3);
        } else if (p.fields.first().column == std::string_view("USTAKODU")) {
            ComboBox2 = switchBox(page, "ComboBox2");
            ComboBox5 = switchBox(page, "ComboBox5");
            ComboBox1 = new QComboBox(page);
            ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
            ComboBox1->addItems({QStringLiteral("PRJ"), QStringLiteral("İŞ")});
            // Set explicitly, because the box would otherwise start on its first item, "PRJ".
            ComboBox1->setCurrentText(QStringLiteral("İŞ"));
            const int row = count / 3 + 1;
            fieldGrid->addWidget(new QLabel(QStringLiteral("Hakediş C.H"), page), row, 0);
            fieldGrid->addWidget(ComboBox2, row, 1);
            fieldGrid->addWidget(new QLabel(QStringLiteral("Kolon Hakediş C.H"), page), row, 2);
            fieldGrid->addWidget(ComboBox5, row, 3);
            auto* direction = new QLabel(QStringLiteral("Hakediş Yönü"), page);
            direction->setObjectName(QStringLiteral("lbl_ComboBox1"));
            fieldGrid->addWidget(direction, row, 4);
            fieldGrid->addWidget(ComboBox1, row, 5);
            auto* picks = new QHBoxLayout;
            auto* craftsman = buttonContract(page, picks, "btn_ustaara", QStringLiteral("Usta Arama ..."));
            auto* columnCraftsman =
                buttonContract(page, picks, "btn_kolonustaara", QStringLiteral("Kolon Usta Arama ..."));
            btn_ekustaara = buttonContract(page, picks, "btn_ekustaara", QStringLiteral("..."));
            btn_ekustaara->setToolTip(QStringLiteral("Usta Arama"));
            connect(btn_ekustaara, &QPushButton::clicked, this, [this] { EkUstaAra1Click(); });
            picks->addStretch(1);
            pageLayout->addLayout(picks);
            connect(craftsman, &QPushButton::clicked, this, [this] { UstaAra1Click(); });
            connect(columnCraftsman, &QPushButton::clicked, this, [this] { KolonUstaAra1Click(); });
        } else if (p.fields.first().column == std::string_view("KATKALORIFERI")) {
            buildPricingBox(page, pageLayout);
        } else if (p.fields.first().column == std::string_view("KOLONTESISATISEKLI")) {
            auto* picks = new QHBoxLayout;
            auto* appliance = buttonContract(page, picks, "btn_cihazara", QStringLiteral("..."));
            appliance->setToolTip(QStringLiteral("Cihaz Arama"));
            picks->addStretch(1);
            pageLayout->addLayout(picks);
            connect(appliance, &QPushButton::clicked, this, [this] { CihazAra1Click(); });
        } else if (p.fields.first().column == std::string_view("SALON")) {
            auto* picks = new QHBoxLayout;
            btn_radyatorara = buttonContract(page, picks, "btn_radyatorara", QStringLiteral("Radyatör Arama"));
            picks->addStretch(1);
            pageLayout->addLayout(picks);
            connect(btn_radyatorara, &QPushButton::clicked, this, [this] { RadyatorAra1Click(); });
        } else if (p.fields.first().column == std::string_view("BEYANATAGOREONAY")) {
            // "Satış Personeli ve Prim Bilgileri": the salesman picked here too, under the picker's own caption.
            auto* picks = new QHBoxLayout;
            picks->addWidget(new QLabel(QStringLiteral("Satış Personeli ve Prim Bilgileri"), page));
            auto* salesman = buttonContract(page, picks, "btn_saticiara2", QStringLiteral("..."));
            salesman->setToolTip(QStringLiteral("Satış Elemanı Ara"));
            picks->addStretch(1);
            pageLayout->addLayout(picks);
            connect(salesman, &QPushButton::clicked, this, [this] { SaticiAra2Click(); });
            // "Sözleşme Maliyeti": what the pricing lines cost and earn beside the contract's price.
            auto* cost = new QGroupBox(QStringLiteral("Sözleşme Maliyeti"), page);
            cost->setObjectName(QStringLiteral("box_maliyet"));
            box_maliyet = cost;
            auto* costGrid = new QGridLayout(cost);
            // Both cost fields are read-only and land in the editor map, so fill shows them and
            // readControls leaves the figures already in `m_row`. With two fields shown, the price
            // box after them takes grid columns 4 and 5.
            const int shown = addFields(cost, costGrid,
                                        {{"SOZLESMEMALIYETI", "Maliyeti", KindContract::ReadOnly},
                                         {"SOZLESMEKARTUTARI", "Kar Tutarı", KindContract::ReadOnly}},
                                        3);
            // This box is not in the editor map: it mirrors the text of "TOPLAMBEDEL" and is
            // neither filled from the record nor read on saving.
            txt_maliyetbedel = new QLineEdit(cost);
            txt_maliyetbedel->setObjectName(QStringLiteral("txt_maliyetbedel"));
            txt_maliyetbedel->setReadOnly(true);
            costGrid->addWidget(new QLabel(QStringLiteral("Sözleşme Bedeli"), cost), 0, shown * 2);
            costGrid->addWidget(txt_maliyetbedel, 0, shown * 2 + 1);
            pageLayout->addWidget(cost);
        }
        // The pricing lines take the page's free height; without them the fields keep to the top.
        const bool pricingPage = p.fields.first().column == std::string_view("KATKALORIFERI");
        pageLayout->addStretch(pricingPage ? 0 : 1);
        pages->addTab(page, QString::fromUtf8(p.title));
    }

    // The cost box repeats the contract's price as its own box shows it.
    if (auto* price = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("TOPLAMBEDEL"))))
        connect(price, &QLineEdit::textChanged, txt_maliyetbedel, &QLineEdit::setText);

    // "Ek Özellikler": the commands on the contract.
    extras = new QTabWidget(lower);
    extras->setObjectName(QStringLiteral("extras"));
    auto* extra = new QWidget(extras);
    auto* extraLayout = new QVBoxLayout(extra);
    btn_eksikisler = buttonContract(extra, extraLayout, "btn_eksikisler", QStringLiteral("Eksik İşler"));
    btn_notlar = buttonContract(extra, extraLayout, "btn_notlar", QStringLiteral("Aciklama - Notlar"));
    cmb_index1 = new QComboBox(extra);
    cmb_index1->setObjectName(QStringLiteral("cmb_index1"));
    cmb_index1->setEditable(true);
    addColumnChoices(cmb_index1, ContractBook::sortColumns());
    // The prompt stands in the box as ordinary text; openList compares with it and then asks for
    // the list without a sort column.
    cmb_index1->setEditText(ContractBook::kSortPrompt);
    extraLayout->addWidget(cmb_index1);
    extraLayout->addStretch(1);
    extras->addTab(extra, QStringLiteral("Ek Özellikler"));
    lowerRow->addWidget(extras, 1);

    QLabel* balance = statusText(this);
    // showBalance finds the label by this name. As a permanent widget it stays in sight while
    // temporary messages, such as the record count, come and go.
    balance->setObjectName(QStringLiteral("lbl_bakiye"));
    statusBar->addPermanentWidget(balance);
}

// Connects the buttons made by buildPages and creates the menus, so it cannot run before
// buildPages. A button and the menu item of the same command call one handler, which keeps the
// checks of rights in one place.
void Tfrm_sozlesme::buildCommands()
{
    // Goes through the menu action instead of calling the handler, so the button does nothing
    // while the action is disabled.
    connect(btn_kapat, &QPushButton::clicked, this, [this] { Kapat1->trigger(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_ilk, &QPushButton::clicked, this, [this] { move(0); });
    connect(btn_onceki, &QPushButton::clicked, this, [this] { move(1); });
    connect(btn_sonraki, &QPushButton::clicked, this, [this] { move(2); });
    connect(btn_son, &QPushButton::clicked, this, [this] { move(3); });

    // "Sözleşme Bul" takes the frame's Ctrl+F.
    Arama1->setText(QStringLiteral("Sözleşme Bul"));
    takeCommand(Arama1, [this] { SozlesmeBul1Click(); });
    // A second name for the same action, not a copy: enabling or disabling one in followLock
    // affects both.
    SozlesmeBul1 = Arama1;
    connect(btn_bul, &QPushButton::clicked, this, [this] { SozlesmeBul1Click(); });

    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    Islemler1->setObjectName(QStringLiteral("Islemler1"));
    // Each menu is inserted in front of an existing one. Here that is "Diğer"; "Ara" then goes in
    // front of this one, and the reports and SMS menus in front of "Diğer", so they read Ara,
    // İşlemler, Raporlar, Sms İşlemleri from left to right.
    menuBar->insertMenu(Diger1->menuAction(), Islemler1);
    EksikIsler1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Eksik İşler"),
                                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), [this] { EksikIsler1Click(); });
    linkWindow(EksikIsler1, shell::MissingWorksRequest::kWindowClass);
    linkWindow(btn_eksikisler, shell::MissingWorksRequest::kWindowClass);
    connect(btn_eksikisler, &QPushButton::clicked, this, [this] { EksikIsler1Click(); });
    SozlesmeNotlar1 = Islemler1->addAction(QStringLiteral("Sözleşme Acıklama-Notlar"));
    connect(SozlesmeNotlar1, &QAction::triggered, this, [this] { Notlar1->trigger(); });
    connect(btn_notlar, &QPushButton::clicked, this, [this] { Notlar1->trigger(); });
    MailGonder1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Sözleşme Bilgilerini Mail Olarak Gönder"),
                                          {}, [this] { MailGonder1Click(); });
    SeriSozlesmeOlustur1 =
        shell::addWindowCommand(this, Islemler1, QStringLiteral("Seri Sözleşme Oluştur"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), [this] { SeriSozlesmeOlustur1Click(); });
    RoleveTarihiDegistir1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Roleve Tarihi Değiştir"), {},
                                                    [this] { RoleveTarihiDegistir1Click(); });
    RoleveTarihiDegistir1->setObjectName(QStringLiteral("RoleveTarihiDegistir1"));
    // Offered for the project's details, which have no mail of their own yet: shown, not usable.
    QAction* projectMail = Islemler1->addAction(QStringLiteral("Proje Bilgilerini Mail Olarak Gönder"));
    projectMail->setObjectName(QStringLiteral("ProjeBilgileriniMailOlarakGonder1"));
    projectMail->setEnabled(false);
    Ara1 = new QMenu(QStringLiteral("Ara"), this);
    Ara1->setObjectName(QStringLiteral("Ara1"));
    menuBar->insertMenu(Islemler1->menuAction(), Ara1);
    UcretlendirmeKalemiArama1 = shell::addWindowCommand(this, Ara1, QStringLiteral("Ücretlendirme Kalemi Arama"), {},
                                                        [this] { KalemSecClick(); });
    UcretlendirmeKalemiArama1->setObjectName(QStringLiteral("UcretlendirmeKalemiArama1"));

    Raporlar1 = new QMenu(QStringLiteral("Raporlar"), this);
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    menuBar->insertMenu(Diger1->menuAction(), Raporlar1);
    // The frame's own export action is placed in this menu too, so its state and handler are
    // shared.
    Raporlar1->addAction(ExceleAktar1);
    CariHareketi1 = Raporlar1->addAction(QStringLiteral("Cari Hareketi"));
    linkWindow(CariHareketi1, accounts::LedgerWindowRequest::kWindowClass);
    linkWindow(btn_ch, accounts::LedgerWindowRequest::kWindowClass);
    connect(CariHareketi1, &QAction::triggered, this, [this] { CariHareketi1Click(); });
    connect(btn_ch, &QPushButton::clicked, this, [this] { CariHareketi1Click(); });
    // The extra commands are placed on the first page of `extras`, and the print commands in the
    // tool row, reached as the parent of one of its buttons. Both exist only after buildPages.
    buildFollowUpCommands(extras->widget(0));
    buildPrintCommands(btn_ch->parentWidget());
    buildToolCommands();
    SozlesmeRaporlari1 =
        shell::addWindowCommand(this, Raporlar1, QStringLiteral("Sözleşme Raporları"),
                                QKeySequence(Qt::CTRL | Qt::Key_R), [this] { SozlesmeRaporlari1Click(); });
    linkWindow(SozlesmeRaporlari1, QStringLiteral("Tfrm_sozlesmerapor"));
    // Kept in the menu, hidden: the missing works are reported from "Eksik İşler".
    QAction* missingReports = Raporlar1->addAction(QStringLiteral("Eksik İş Raporları"));
    missingReports->setObjectName(QStringLiteral("EksikIsRaporlari1"));
    missingReports->setVisible(false);

    SmsIslemleri1 = new QMenu(QStringLiteral("Sms İşlemleri"), this);
    SmsIslemleri1->setObjectName(QStringLiteral("SmsIslemleri1"));
    menuBar->insertMenu(Diger1->menuAction(), SmsIslemleri1);
    // The position in this list is the number handed to smsCommand. The first six must stand in
    // the order of the CustomerText values, because the number is cast to that type; 6 and 7 are
    // the two messages to the craftsman. An item inserted in between would send the wrong text for
    // those after it.
    const QStringList smsItems{ContractMail::caption(ContractMail::CustomerText::GasStart),
                               ContractMail::caption(ContractMail::CustomerText::ColumnStart),
                               ContractMail::caption(ContractMail::CustomerText::ProjectApproved),
                               ContractMail::caption(ContractMail::CustomerText::ContractApproved),
                               ContractMail::caption(ContractMail::CustomerText::GasAppointment),
                               ContractMail::caption(ContractMail::CustomerText::Plain),
                               QStringLiteral("Ustaya SMS Gönder"),
                               QStringLiteral("Ustaya Müşteri Bilgisi Gönder")};
    for (int i = 0; i < smsItems.size(); ++i) {
        QAction* a = SmsIslemleri1->addAction(smsItems.at(i));
        linkWindow(a, shell::SmsWindowRequest::kWindowClass);
        connect(a, &QAction::triggered, this, [this, i] { smsCommand(i); });
    }
}

// Collects all rows for the classes that work from the whole set. The list counts from 0 while the
// parameter numbers count from 1, so `parameter(46)` is found at index 45.
QStringList Tfrm_sozlesme::parameters() const
{
    QStringList out;
    for (int i = 1; i <= kParameterCount; ++i) out << parameter(i);
    return out;
}

// Reads the posting switches as they stand in the boxes, also when applyRights has hidden them:
// hiding takes away the choice, not the effect. Its counterpart showSwitches sets them.
ContractSwitches Tfrm_sozlesme::switches() const
{
    ContractSwitches s;
    s.craftsmanFee = ComboBox2->currentText();
    s.columnFee = ComboBox5->currentText();
    s.price = ComboBox3->currentText();
    s.downPayment = ComboBox4->currentText();
    s.feeDirection = ComboBox1->currentText();
    return s;
}

// Prepares the window before the first list is read. The sort column has to be in its box first,
// because openList takes it from there. The title with the customer's name comes first too, as
// fill may replace it with the name of the contract shown.
void Tfrm_sozlesme::loadData()
{
    if (!m_request.cariunvan.isEmpty())
        setWindowTitle(titleText() + QStringLiteral("         ") + QStringLiteral("Carı Ünvan :") +
                       m_request.cariunvan);
    if (!parameter(51).isEmpty()) cmb_index1->setEditText(parameter(51));
    applyRights();
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
    showReminders();
}

// Adapts the window to the user's rights and the parameters. It changes what is visible and sets
// the starting switches; the commands check their own rights when they run.
void Tfrm_sozlesme::applyRights()
{
    // Finds the page by its tab text and hides the tab without removing it, so page indexes stay
    // the same for the code that counts on them. A title that matches no tab has no effect.
    const auto showPage = [this](const char* title, bool visible) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QString::fromUtf8(title)) pages->setTabVisible(i, visible);
    };
    showPage("Proje Bilgileri", rights().has(Right::OZELYETKI1));
    showPage("Sözleşme Bilgileri", rights().has(Right::OZELYETKI2));
    showPage("Ücret Bilgileri", rights().has(Right::CARITUTARGOR));
    showPage("Usta Bilgileri", rights().has(Right::OZELYETKI3));
    showPage("Yapılacak İşler", rights().has(Right::OZELYETKI4));
    showPage("Kontrol", rights().has(Right::TAMYETKI));
    for (QWidget* w : m_customerControls) w->setVisible(rights().has(Right::CARIBILGIGOR));
    // With parameter 1 off the direction box disappears, yet its value still goes into the saved
    // switches.
    const bool direction = parameter(1) == QLatin1String("E");
    ComboBox1->setVisible(direction);
    findChild<QLabel*>(QStringLiteral("lbl_ComboBox1"))->setVisible(direction);
    const bool postingFields = parameter(3) == QLatin1String("E");
    for (const char* column : {"CHATMA", "PRIMATMADURUMU"}) {
        const QString key = QString::fromLatin1(column);
        m_editors.value(key)->setVisible(postingFields);
        findChild<QLabel*>(QStringLiteral("lbl_") + key)->setVisible(postingFields);
    }
    // The fee direction is not set here; it is set with the others by showSwitches once a row is
    // shown.
    const ContractSwitches s = ContractBook::switches(parameters());
    ComboBox2->setCurrentText(s.craftsmanFee);
    ComboBox5->setCurrentText(s.columnFee);
    ComboBox3->setCurrentText(s.price);
    ComboBox4->setCurrentText(s.downPayment);
    const bool switchesShown = parameter(22) == QLatin1String("E");
    for (QComboBox* b : {ComboBox2, ComboBox3, ComboBox4, ComboBox5}) b->setVisible(switchesShown);
}

// Reads the list again and rebuilds everything that depends on it: captions, hidden columns,
// widths, the record count and the pages. A `key` above 0 is then sought as the current row; 0
// leaves the row to the dataset. A database error at any step is shown as a message and skips the
// rest. Saving, deleting, quick steps and series copies come back here to show the stored state.
void Tfrm_sozlesme::openList(qint64 key)
{
    try {
        const QString sort = chosenColumn(cmb_index1);
        // A reopened list resets its columns: the state column keeps the width it had.
        const int stateColumn = static_cast<int>(ContractBook::gridColumns().indexOf(QStringLiteral("SONUC")));
        // Read before the dataset opens, since reopening resets the widths. Until the column has
        // been sized once there is nothing to keep.
        const int stateWidth = m_stateColumnSized ? grid->columnWidth(stateColumn) : 0;
        // A filter that is set takes the place of the whole query: neither the request's customer
        // nor the sort column is applied then.
        m_shownList =
            m_listFilter ? *m_listFilter : book().list(m_request, sort == ContractBook::kSortPrompt ? QString() : sort);
        m_shownList.openIn(dataset());
        // Done before the row is sought and the rows are counted for the status bar.
        dataset().fetchAll();
        const QStringList shown = ContractBook::gridColumns();
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.NO"));
            for (const columns::TableColumn& c : ContractBook::records().columns())
                model->setCaption(c.name, c.caption);
            // The query must deliver the columns of gridColumns first and in that order. Positions
            // in that list are used as grid columns here, for the state column's width and in
            // `hide`, and whatever comes after them is data for the pages and is hidden.
            for (int i = 0; i < model->columnCount(); ++i) grid->setColumnHidden(i, i >= shown.size());
            // The state column is as wide as its longest state when the list first opens; a saved layout or
            // the user's resize wins after that.
            if (m_stateColumnSized) {
                grid->setColumnWidth(stateColumn, stateWidth);
            } else {
                int widest = 0;
                for (const QString& state : ContractBook::states())
                    widest = std::max(widest, grid->fontMetrics().horizontalAdvance(state));
                // Sixteen pixels are added for the cell's margins. If the longest state measures
                // 120, the column becomes at least 136 wide; a column that is already wider keeps
                // its width.
                grid->setColumnWidth(stateColumn, std::max(grid->columnWidth(stateColumn), widest + 16));
                m_stateColumnSized = true;
            }
        }
        // Takes a name's position in gridColumns as its grid column, so every name given here must
        // be in that list. It runs after the loop above, which shows those columns again at each
        // opening.
        const auto hide = [&](const QStringList& columns) {
            for (const QString& c : columns) grid->setColumnHidden(static_cast<int>(shown.indexOf(c)), true);
        };
        // The money pages are hidden by applyRights under this same right; without this the
        // amounts could still be read in the list.
        if (!rights().has(Right::CARITUTARGOR))
            hide({QStringLiteral("TOPLAMBEDEL"), QStringLiteral("PESINAT"), QStringLiteral("SENETSAYISI"),
                  QStringLiteral("SENETLER"), QStringLiteral("BAKIYEDURUMU"), QStringLiteral("BAKIYE"),
                  QStringLiteral("HAKEDIS")});
        if (!rights().has(Right::CARIBILGIGOR))
            hide({QStringLiteral("TCKIMLIKNO"), QStringLiteral("CEPTEL"), QStringLiteral("ADRES"),
                  QStringLiteral("TEL1")});
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        // Called directly so that the pages do not depend on the dataset sending a row change; for
        // an empty list it clears them.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Brings the pages in line with the current row: record, switches, pricing lines and follow-ups.
// An empty list gives an empty record, and with it blank fields.
void Tfrm_sozlesme::rowChanged()
{
    // While the contract is open, the pages hold values not yet stored, and refilling them would
    // wipe what was typed.
    if (!isRecordLocked()) return;
    fill(hasRecord() ? ContractBook::records().fromDataset(dataset()) : RecordValues{});
    // Set after fill, because fill replaces `m_row` as a whole and a key set earlier would be
    // lost.
    if (hasRecord()) m_row.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    // A stored contract posts again as it was last saved; one saved before
    // the switches were kept takes the window's defaults.
    showSwitches(ContractBook::storedSwitches(m_row).value_or(ContractBook::switches(parameters())));
    showLines();
    followUpsOnRowChange();
}

void Tfrm_sozlesme::showSwitches(const ContractSwitches& s)
{
    ComboBox2->setCurrentText(s.craftsmanFee);
    ComboBox5->setCurrentText(s.columnFee);
    ComboBox3->setCurrentText(s.price);
    ComboBox4->setCurrentText(s.downPayment);
    ComboBox1->setCurrentText(s.feeDirection);
}

// Makes `row` the current record and shows it in every editor. The boxes hold formatted text only;
// `m_row` keeps the full values, including the columns that have no editor. Setting a text from
// code does not send editingFinished, so filling does not set off the radiator total or the
// milestone dates.
void Tfrm_sozlesme::fill(const RecordValues& row)
{
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QString& column = it.key();
        QString text;
        if (column == QLatin1String("KAYITNO")) {
            // The number comes from the record's key and not from its values; a record without a
            // key shows blank instead of 0.
            text = row.key > 0 ? QString::number(row.key) : QString();
        } else {
            const QVariant v = row.values.value(column);
            const columns::TableColumn* c = ContractBook::records().column(column);
            if (c && c->type == columns::ColumnType::Date) {
                const QDateTime when =
                    v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
                // 5 March 2024, 14:30 is shown as "05.03.2024", and as "05.03.2024 14:30" in the
                // column that shows the time. A missing or invalid date gives a blank box.
                text = when.isValid() ? when.toString(showsTime(column) ? kDateTimeFormat : kDateFormatContract)
                                      : QString();
            } else if (c && c->type == columns::ColumnType::Number && !v.isNull() && moneyColumns().contains(column)) {
                text = displayformat::formatValue(v, kMoneyFormat);
            } else if (c && c->type == columns::ColumnType::Number) {
                // Any other figure by its column's kind: a count, a measure, a rate.
                text = v.isNull() ? QString() : displayformat::formatField(column, v.toDouble());
            } else {
                text = v.toString();
            }
        }
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        // The page boxes are editable, so this shows the text even when it is not among the items.
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
    }
    // The colours follow the values, so they are set again after all the boxes are filled.
    colourWorkItems();
    if (row.key > 0) followCurrent();
}

void Tfrm_sozlesme::followCurrent()
{
    setWindowTitle(kCustomerCaption + shownText(m_editors.value(QStringLiteral("CARIUNVAN"))));
}

// Starts from `m_row` and overwrites it with what the boxes hold, so columns without an editor,
// read-only fields and the key are carried along. It changes nothing in the window. With
// `problems` given, every unreadable or overlong entry is described there by its label; without it
// such an entry passes unmentioned, and an unreadable one reads as no value.
RecordValues Tfrm_sozlesme::readControls(QStringList* problems) const
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = ContractBook::records().column(it.key());
        if (!c) continue;
        const auto* e = qobject_cast<const QLineEdit*>(it.value());
        if (e && e->isReadOnly()) continue;  // read-only fields keep what the rules put there
        QString text;
        if (e) text = e->text();
        if (const auto* b = qobject_cast<const QComboBox*>(it.value())) text = b->currentText();
        text = text.trimmed();
        const QString caption = findChild<QLabel*>(QStringLiteral("lbl_") + it.key())->text();
        if (c->type == columns::ColumnType::Date) {
            // A text with a time is tried first, since the day parser would be the wrong reader
            // for it. If that fails the general parser takes the text, with today's date passed
            // for reference, and the time becomes midnight.
            QDateTime when = QDateTime::fromString(text, kDateTimeFormat);
            bool read = true;
            if (!when.isValid()) {
                const QDate day = displayformat::parseDate(text, QDate::currentDate(), &read);
                if (day.isValid()) when = QDateTime(day, QTime(0, 0));
            }
            if (!read && problems) *problems << caption + QStringLiteral(": geçerli bir tarih değil (gg.aa.yyyy).");
            r.set(it.key(), when.isValid() ? QVariant(when) : QVariant());
        } else if (c->type == columns::ColumnType::Number) {
            bool ok = false;
            const double n = displayformat::parseNumber(text, &ok);
            // A blank box is not a mistake: it is stored as null and not reported.
            if (!text.isEmpty() && !ok && problems) *problems << caption + QStringLiteral(": geçerli bir sayı değil.");
            r.set(it.key(), ok ? QVariant(n) : QVariant());
        } else {
            // The overlong text still goes into the result; it is the entry in `problems` that
            // makes saveRecord refuse it. The check also covers combo boxes, on which no typing
            // limit was set.
            if (c->width > 0 && text.size() > c->width && problems)
                *problems << caption + QStringLiteral(" en çok %1 karakter olabilir.").arg(c->width);
            // A blank text becomes null, so clearing a field and never filling it are stored
            // alike.
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

// Switches the window between viewing (`locked` true) and changing. Moving, finding, creating,
// deleting and the menus work in the locked state only, because each of them could leave the
// contract being typed. The first page is the frame's entry panel and is not touched here.
void Tfrm_sozlesme::followLock(bool locked)
{
    for (int i = 1; i < pages->count(); ++i) pages->widget(i)->setEnabled(!locked);
    for (QPushButton* b : {btn_ilk, btn_onceki, btn_sonraki, btn_son, btn_bul, btn_yeni, btn_sil})
        b->setEnabled(locked);
    for (QMenu* m : {Islemler1, Raporlar1, SmsIslemleri1, HazirRaporlar1, OzelRaporlar1}) m->setEnabled(locked);
    SozlesmeBul1->setEnabled(locked);
    // The survey date is typed only through "Roleve Tarihi Değiştir".
    if (locked)
        if (auto* survey = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("ROLEVETARIHI"))))
            survey->setReadOnly(true);
    if (locked) pages->setCurrentIndex(0);
    // The lines are typed in place only while the contract is open.
    showLines();
}

bool Tfrm_sozlesme::hasRecord()
{
    // Asks whether the dataset is open before asking whether it is empty; before the first list is
    // read the answer is simply no.
    return dataset().isOpen() && !dataset().isEmpty();
}

// Tells whether the stored contract carries its own lock flag, "KILIT" = "E". This is not the same
// as isRecordLocked, which tells whether the window is in its viewing state.
bool Tfrm_sozlesme::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

// Widens the base rule for one case only: a save made by the change command also passes when the
// save right holds "E1". Every other command, and an ordinary save, is left to the base window.
bool Tfrm_sozlesme::mayRun(Command command)
{
    // The second press of "Değiştir" stores what the data layer lets through: "E" or "E1".
    if (command == Command::Save && savingByChange()) {
        const QString save = rights().flag(Right::KAYIT);
        if (save == QLatin1String("E") || save == QLatin1String("E1")) return true;
    }
    return RecordWindow::mayRun(command);
}

bool Tfrm_sozlesme::btn_kaydetClick()
{
    // The lock is told before the right.
    if (isRecordLocked()) {
        messages().warning(definition().texts.saveWhileLocked);
        return false;
    }
    return RecordWindow::btn_kaydetClick();
}

// After the base has started a new contract, the customer picker opens by itself unless the window
// was opened for a customer. Its result is ignored: a cancelled picker leaves the new contract
// open with no customer taken over.
bool Tfrm_sozlesme::btn_yeniClick()
{
    if (!RecordWindow::btn_yeniClick()) return false;
    if (m_request.carikod.isEmpty() && m_request.cariunvan.isEmpty()) MusteriAra1Click();
    if (QWidget* w = m_editors.value(QStringLiteral("YETKILI"))) w->setFocus();
    return true;
}

// Starts a blank contract from the request and the parameters. The key is fetched first, so a
// database error leaves the pages as they were. Having a number before the first save lets pricing
// lines be attached to a contract that is not stored yet; afterCancel removes those again.
RecordOutcome Tfrm_sozlesme::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    pages->setCurrentIndex(0);
    showSwitches(ContractBook::switches(parameters()));
    fill(book().newContract(m_request, parameters(), key));
    return RecordOutcome::ok();
}

// Saves in steps, each of which can end it: the question, reading the boxes, the checks for a new
// contract, then the save itself. One ContractBook serves all of them, because the cash box,
// pricing and notes settings are held in it. Bad entries are returned together, one per line, so
// the user can mend them in one go.
RecordOutcome Tfrm_sozlesme::saveRecord(bool isNew)
{
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    QStringList problems;
    const RecordValues row = readControls(&problems);
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    ContractBook contracts = book();
    // A cash box chosen at an earlier save in this window is offered again, as `m_cashBox`
    // outlives the call.
    contracts.setCashBox(m_cashBox);
    // Without this call the book saves without the pricing settings; the switch is a parameter row
    // and has to be exactly "E".
    if (parameter(ContractPricing::kSwitchRow) == QLatin1String("E")) contracts.setPricing(parameters());
    contracts.setNotes(parameters());
    if (isNew) {
        const RecordOutcome checked = contracts.checkNew(row);
        if (!checked.done()) return checked;
        // Only a warning: the craftsman's double booking does not stop the save.
        if (contracts.craftsmanBusy(row)) messages().warning(ContractBook::kSameDay);
    }
    // The save is passed as a function beside the one that takes a picked cash box. Both refer to
    // the same `contracts`, so a box chosen during the save is known to the call of save that
    // follows, and is kept in `m_cashBox` for later ones.
    const RecordOutcome outcome = shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [&](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
            contracts.setCashBox(m_cashBox);
        },
        [&] { return contracts.save(row, isNew, switches()); });
    // The book offers a balance only in some cases, so the status bar keeps its old figure when
    // there is none.
    if (outcome.done() && contracts.customerBalance()) showBalance(*contracts.customerBalance());
    return outcome;
}

RecordOutcome Tfrm_sozlesme::removeRecord()
{
    return book().remove(m_row.key);
}

void Tfrm_sozlesme::afterSave(const RecordOutcome& outcome)
{
    // Reopens on the key the save returned, so that the stored contract stays current, a new one
    // included.
    openList(outcome.key);
}

void Tfrm_sozlesme::afterRemove(const RecordOutcome&)
{
    openList();
}

// Loads the contract from its row again as it opens for change, so the user starts from the listed
// values, apart from the balance. The key is put back after fill, which has replaced `m_row`;
// pricing lines and removal work by that key.
void Tfrm_sozlesme::afterChangeStarted()
{
    if (!hasRecord()) return;
    RecordValues row = ContractBook::records().fromDataset(dataset());
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    // The balance summed as the contract became current is newer than the
    // listed row, which still holds what was cached before.
    if (m_row.key == key)
        for (const QString column : {QStringLiteral("BAKIYE"), QStringLiteral("BAKIYEDURUMU")})
            if (m_row.has(column)) row.set(column, m_row.values.value(column));
    fill(row);
    m_row.key = key;
}

void Tfrm_sozlesme::afterCancel()
{
    // What was typed is dropped: the pages show the stored contract again. A
    // contract begun and never stored takes the lines priced for it along.
    if (pricingOn()) runReportingErrors(messages(), [&] { pricing().dropUnsaved(m_row.key); });
    rowChanged();
}

// Notes belong to a stored contract, so there is no target while one is being entered or changed,
// nor in an empty list.
std::optional<shell::NotesTarget> Tfrm_sozlesme::notesTarget()
{
    if (!hasRecord() || !isRecordLocked()) return std::nullopt;
    return shell::NotesTarget{m_row.key, QStringLiteral("Sözleşme"), m_row.text(QStringLiteral("CARIKOD")),
                              m_row.text(QStringLiteral("CARIUNVAN"))};
}

void Tfrm_sozlesme::move(int where)
{
    moveInList(where);
}

void Tfrm_sozlesme::showBalance(const accounts::CardBalance& balance)
{
    if (auto* label = findChild<QLabel*>(QStringLiteral("lbl_bakiye")))
        showStatusText(label, balance.statusPanels().join(QStringLiteral("   ")));
}

// Lets the user choose an account and returns it as a map of column names, the form the book's
// take functions accept. `pickCard`, when set, replaces the dialog and must deliver the same
// names. `ozelkod3` is passed on to the picker's request. A cancelled picker gives no value.
std::optional<PickedAccount> Tfrm_sozlesme::pick(const QString& caption, const QString& ozelkod3)
{
    if (pickCard) return pickCard(caption, ozelkod3);
    accounts::AccountPickRequest request;
    request.caption = caption;
    request.ozelkod3 = ozelkod3;
    const auto chosen = accounts::pickAccount(m_session, messages(), this, request);
    if (!chosen) return std::nullopt;
    PickedAccount card;
    card.insert(QStringLiteral("CARIKOD"), chosen->carikod);
    card.insert(QStringLiteral("FIRMA_ADI"), chosen->firmaAdi);
    // The names are those of the account card, which differ from the contract's: the mobile number
    // is "CEP_TEL" here and "CEPTEL" on the contract.
    for (const char* column : {"TEL1", "CEP_TEL", "ADRES", "ILCE", "IL", "ILGILI", "TCKIMLIKNO"})
        card.insert(QString::fromLatin1(column), chosen->row.text(QString::fromLatin1(column)));
    return card;
}

// The common path of the pickers. The contract is opened first, and a refusal leaves everything
// unchanged. The boxes are read only after that, because opening refills them, and so anything
// already typed is kept when the picked value goes in. `take` works on a copy, which fill then
// makes current.
bool Tfrm_sozlesme::takePicked(const std::function<void(RecordValues&)>& take)
{
    if (!openForPickedValue()) return false;
    RecordValues r = readControls();
    take(r);
    fill(r);
    return true;
}

// Adds up the rooms again when one of their fields is left. The pages are refilled only if the
// book reports a total; otherwise `problem` may name the column at fault, and its label is used in
// the message. In the locked state nothing happens, as leaving a field means nothing there.
void Tfrm_sozlesme::radiatorLeft()
{
    if (isRecordLocked()) return;
    RecordValues r = readControls();
    QString problem;
    if (ContractBook::totalRadiators(r, &problem)) {
        fill(r);
    } else if (!problem.isEmpty()) {
        messages().warning(findChild<QLabel*>(QStringLiteral("lbl_") + problem)->text() +
                           QStringLiteral(": geçerli bir sayı değil."));
    }
}

void Tfrm_sozlesme::milestoneLeft(const QString& column)
{
    if (isRecordLocked()) return;
    RecordValues r = readControls();
    // `m_row` still holds the value from before this edit, since readControls returns a copy; that
    // lets the book compare old with new. fill then makes the new value the old one for the next
    // time.
    ContractBook::stampMilestone(r, column, QDate::currentDate(), m_row.text(column));
    fill(r);
}

// Records one status step on the current contract straight from the list, without opening it. An
// unknown caption, a missing `OZELYETKI2`, an open contract or an empty list end it without a
// word; missing change or save rights are told to the user. On success the list is read again on
// the same contract.
bool Tfrm_sozlesme::quickStep(const QString& caption)
{
    const std::optional<QuickStep> step = ContractStates::step(caption);
    if (!step || !rights().has(Right::OZELYETKI2) || !isRecordLocked() || !hasRecord()) return false;
    // The row is changed as the change command would change it.
    if (!rights().has(Right::DEGISTIRME) || !rights().has(Right::KAYIT)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        return false;
    }
    const qint64 key = m_row.key;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().recordStep(key, *step); })) return false;
    if (!report(outcome)) return false;
    openList(key);
    return true;
}

void Tfrm_sozlesme::prepareListMenu()
{
    for (QAction* item : pm_liste->actions()) {
        const std::optional<QuickStep> step = ContractStates::step(item->text());
        // Items that are not steps, such as the record commands, are left alone. In an empty list
        // all steps stay visible, and quickStep refuses them.
        if (step) item->setVisible(!hasRecord() || ContractStates::offered(m_row, *step));
    }
}

// Gives the colours of one list cell, or none. The state column is coloured by its value alone,
// any other by column and value together. It is called while painting, so it only reads the
// dataset; the cast is needed because `dataset()` is not const.
std::optional<CellStyle> Tfrm_sozlesme::cellStyle(const QModelIndex& index) const
{
    Dataset& ds = const_cast<Tfrm_sozlesme*>(this)->dataset();
    // An index that does not fit the dataset's present columns and rows gets no style, instead of
    // a read out of range.
    if (!index.isValid() || index.column() >= ds.fieldCount() || index.row() >= ds.rowCount()) return std::nullopt;
    const QString field = ds.fieldInfo(index.column()).name;
    const QString value = ds.value(index.row(), index.column()).toString().trimmed();
    if (field == QLatin1String("SONUC")) return ContractStates::stateStyle(value);
    return ContractStates::flagStyle(field, value);
}

// Opens the contract for change with the survey date writable, which the ordinary change command
// does not do. It takes the change right and both special rights. The box is closed again if the
// change does not start, and later by followLock when the contract locks.
bool Tfrm_sozlesme::RoleveTarihiDegistir1Click()
{
    auto* survey = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("ROLEVETARIHI")));
    const bool allowed = rights().has(shell::Right::DEGISTIRME) && rights().has(shell::Right::OZELYETKI1) &&
                         rights().has(shell::Right::OZELYETKI2);
    if (!allowed || !isRecordLocked() || !survey) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    survey->setReadOnly(false);
    if (!btn_degistirClick()) {
        survey->setReadOnly(true);
        return false;
    }
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == QStringLiteral("Proje Bilgileri")) pages->setCurrentIndex(i);
    survey->setFocus();
    return true;
}

bool Tfrm_sozlesme::MusteriAra1Click()
{
    const auto card = pick(QStringLiteral("SÖZLEŞME YAPILACAK MÜŞTERİ ARAMA"), {});
    if (!card) return false;
    // Worked out before takePicked, which may open the contract and so change what these calls
    // answer.
    const bool stored = !isNewRecord() && hasRecord();
    return takePicked([&](RecordValues& r) { ContractBook::takeCustomer(r, *card, stored); });
}

bool Tfrm_sozlesme::UstaAra1Click()
{
    const auto card = pick(QStringLiteral("DOĞALGAZ USTASI ARAMA"), parameter(16));
    if (!card) return false;
    if (!takePicked([&](RecordValues& r) { ContractBook::takeCraftsman(r, *card, QDate::currentDate()); }))
        return false;
    // Follows the taking of the card, so that the pricing works from the new craftsman. The number
    // matches parameter row 42, "Doğalgaz Ustası Stok Kodu"; the column craftsman uses 43.
    repriceCraftsman(42);
    return true;
}

bool Tfrm_sozlesme::KolonUstaAra1Click()
{
    const auto card = pick(QStringLiteral("KOLON USTASI ARAMA"), parameter(16));
    if (!card) return false;
    // Remembered before takePicked for the same reason as in MusteriAra1Click: the state is meant
    // as it was when the user picked.
    const bool fresh = isNewRecord();
    if (!takePicked([&](RecordValues& r) { ContractBook::takeColumnCraftsman(r, *card, fresh, QDate::currentDate()); }))
        return false;
    repriceCraftsman(43);
    return true;
}

bool Tfrm_sozlesme::SaticiAra1Click()
{
    const auto card = pick(QStringLiteral("SATIŞ TEMSİLCİSİ ARAMA"), parameter(17));
    if (!card) return false;
    return takePicked([&](RecordValues& r) { ContractBook::takeSalesman(r, *card, parameters()); });
}

bool Tfrm_sozlesme::SaticiAra2Click()
{
    const auto card = pick(QString(), parameter(17));
    if (!card) return false;
    return takePicked([&](RecordValues& r) { ContractBook::takeSalesman(r, *card, parameters()); });
}

// Puts a stock card into the contract as its appliance and, with pricing on, adds it as a line
// too. The card is read before the contract is opened, so a cancelled picker, a database error or
// a card that is not found changes nothing.
bool Tfrm_sozlesme::CihazAra1Click()
{
    std::optional<qint64> key;
    if (pickApplianceKey) {
        key = pickApplianceKey();
    } else {
        key = stock::pickDocumentStock(m_session, messages(), this, stock::DocumentStockPick{});
    }
    if (!key) return false;
    ContractPricing pricing(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    std::optional<ApplianceChoice> appliance;
    if (!runReportingErrors(messages(), [&] { appliance = pricing.stockCard(*key); }) || !appliance) return false;
    if (!takePicked([&](RecordValues& r) { ContractBook::takeAppliance(r, *appliance); })) return false;
    // With pricing on, the appliance is priced as a line of the contract.
    if (parameter(ContractPricing::kSwitchRow) == QLatin1String("E") && !isRecordLocked() && m_row.key > 0 &&
        !m_row.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
        // `m_row` already holds the appliance here, as takePicked has refilled it. The quantity
        // starts at 1. If adding the line fails, the error is shown and the appliance stays in the
        // boxes.
        if (!runReportingErrors(messages(), [&] { (void)pricing.addLine(m_row, appliance->stokno, 1.0); }))
            return false;
        showLines();
    }
    return true;
}

bool Tfrm_sozlesme::MuhendisAra1Click()
{
    std::optional<QString> name;
    if (pickEngineer) {
        name = pickEngineer();
    } else if (const auto user = personnel::pickUser(m_session, messages(), this)) {
        name = user->fullName();
    }
    if (!name) return false;
    // A trial on a copy: if the book refuses the name, the user is told and the contract is not
    // opened for change. The second call repeats what has just been accepted, which is why its
    // answer is dropped.
    RecordValues probe = readControls();
    if (const QString refused = ContractBook::takeEngineer(probe, *name); !refused.isEmpty()) {
        messages().warning(refused);
        return false;
    }
    return takePicked([&](RecordValues& r) { (void)ContractBook::takeEngineer(r, *name); });
}

bool Tfrm_sozlesme::SozlesmeBul1Click()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickContractKey) {
        key = pickContractKey();
    } else if (const auto chosen = pickContract(m_session, messages(), this)) {
        key = chosen->kayitno;
    }
    if (!key) return false;
    // A contract already in the list is simply made current, without reading the list again.
    if (dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) return true;
    // A contract outside the customer's list: the company's list, on that contract.
    m_request.carikod.clear();
    // The customer's code was cleared from the stored request, so later reopenings show the
    // company's list as well. The return value then checks that the contract really became
    // current.
    openList(*key);
    return hasRecord() && m_row.key == *key;
}

// Opens the ledger of the contract's customer. It needs the right to see amounts and a customer
// code; without a code the user is sent to that field.
bool Tfrm_sozlesme::CariHareketi1Click()
{
    if (!rights().has(Right::CARITUTARGOR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.CariTutarGör)"));
        return false;
    }
    if (!hasRecord()) return false;
    const QString code = m_row.text(QStringLiteral("CARIKOD")).trimmed();
    if (code.isEmpty()) {
        messages().warning(QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"));
        if (QWidget* w = m_editors.value(QStringLiteral("CARIKOD"))) w->setFocus();
        return false;
    }
    accounts::LedgerWindowRequest ledger;
    ledger.carikod = code;
    ledger.cariunvan = m_row.text(QStringLiteral("CARIUNVAN"));
    return openWindow(ledger);
}

bool Tfrm_sozlesme::EksikIsler1Click()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    if (!hasRecord()) return false;
    return openWindow(shell::MissingWorksRequest{m_row.text(QStringLiteral("CARIKOD")),
                                                 m_row.text(QStringLiteral("CARIUNVAN")),
                                                 m_row.text(QStringLiteral("TEL1"))});
}

bool Tfrm_sozlesme::SozlesmeRaporlari1Click()
{
    // Either right is enough; only a user with neither the report right nor the export right is
    // refused.
    if (!rights().has(Right::RAPOR) && !rights().has(Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.Yazdır ve VeriVer)"));
        return false;
    }
    return openWindow(shell::ContractReportRequest{});
}

// Sends the contract's details with the mail settings taken from the parameters. There are two
// kinds of failure: a database error is reported by the helper, while any other obstacle comes
// back as text in `told`. Only the text `kSent` counts as success.
bool Tfrm_sozlesme::MailGonder1Click()
{
    if (!rights().has(Right::NETUYGULAMA)) {
        messages().warning(ContractMail::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    QString told;
    const bool ran = runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        const ContractMailSettings settings =
            ContractMail::settings(db, db.defaultTransaction(), parameters(), m_session.ctx.programyolu);
        told = ContractMail::send(db, db.defaultTransaction(), m_session.ctx, m_row, settings);
    });
    if (!ran) return false;
    if (told == ContractMail::kSent) {
        messages().information(told);
        return true;
    }
    messages().warning(told);
    return false;
}

// Makes several copies of the current contract. It needs a stored contract in the locked state,
// because `m_row` serves as the pattern and must match what is stored.
bool Tfrm_sozlesme::SeriSozlesmeOlustur1Click()
{
    if (!rights().has(Right::YENIKAYIT)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || !isRecordLocked()) return false;
    // Answering no does not cancel the command; the copies are then made with `post` false.
    // Cancelling is possible at the count.
    const bool post = messages().question(ContractSeries::kPostQuestion);
    std::optional<int> count;
    if (askSeriesCount) {
        count = askSeriesCount();
    } else {
        bool ok = false;
        // Starts at 1 and accepts 0 to 999 in steps of 1. `ok` tells a cancelled box from an
        // accepted number.
        const int n = QInputDialog::getInt(this, ContractSeries::kCountCaption, QStringLiteral("Sözleşme Sayısı"), 1, 0,
                                           999, 1, &ok);
        if (ok) count = n;
    }
    // A cancelled box makes no copy.
    if (!count) return false;
    shell::RecordOutcome made = shell::RecordOutcome::nothing();
    if (!runReportingErrors(messages(), [&] {
            made = ContractSeries::create(m_session.db, m_session.ctx, rights(), m_row, parameters(), *count, post);
        }))
        return false;
    if (!made.done()) {
        messages().warning(made.message);
        return false;
    }
    // Returns to the contract the copies were made from, not to one of the copies.
    openList(m_row.key);
    messages().information(made.message);
    return true;
}

// Prepares a message by its number in the SMS menu and opens the SMS window with it; nothing is
// sent here. Items 0 to 5 go to the customer and need only `m_row`; 6 and 7 go to the craftsman
// and read the database, with the last argument true for 7. A number outside 0 to 7 is turned away
// before the cast.
bool Tfrm_sozlesme::smsCommand(int item)
{
    if (!rights().has(Right::NETUYGULAMA)) {
        messages().warning(ContractMail::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || item < 0 || item > 7) return false;
    shell::SmsWindowRequest sms;
    if (item < 6) {
        sms = ContractMail::customerSms(static_cast<ContractMail::CustomerText>(item), m_row);
    } else if (!runReportingErrors(messages(), [&] {
                   Database& db = m_session.db;
                   sms = ContractMail::craftsmanSms(db, db.defaultTransaction(), m_session.ctx, m_row, item == 7);
               })) {
        return false;
    }
    return openWindow(sms);
}

}  // namespace nor::contracts
