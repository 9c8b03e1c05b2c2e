/*
 * Defines the search windows for translators and translation jobs and runs them for a caller that
 * wants one record back. Each definition function returns plain data (table, columns, search
 * fields, order) that the picker window is constructed with. The translator window adds a detail
 * card below the list, which follows the current row and is cleared and refilled by showDetail().
 * A fee marked there lives only until the next refresh, so it stays tied to the row it was made
 * on. The two pick functions open a window, wait for the choice and turn the picked row into a
 * translator card or a job key.
 */
#include "translationpickers.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "rights.h"
#include "translatorcards.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nor::translation {

namespace {

// Captions hold Turkish letters and are decoded as UTF-8. Field names and formats are read as
// Latin-1, so they have to stay plain ASCII.
shell::PickerColumn col(const char* field, const char* caption, const char* format = "")
{
    return {QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format)};
}

const char* const kAmount = "#,##0.00";
const char* const kTime = "hh:nn";

/// Columns under their own names: texts as they are, numbers as amounts.
void appendColumns(shell::PickerDefinition& d, std::initializer_list<const char*> texts,
                   std::initializer_list<const char*> numbers)
{
    for (const char* c : texts) d.columns << col(c, c);
    for (const char* c : numbers) d.columns << col(c, c, kAmount);
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

}  // namespace

// Builds the definition in two steps: first the columns with a written caption, then, through
// appendColumns(), those shown under their field names. The order of the calls is the order of the
// columns, and a column in the second number list gets the amount format without further work.
shell::PickerDefinition translatorPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("TERCÜMAN ARA");
    d.table = QStringLiteral("TERCUMANLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // One column per card column, the password and the company excepted.
    d.columns = {col("KAYITNO", "Kayıt No"),
                 col("TERCUMENNO", "Ter.No"),
                 col("TERCUMENADI", "Ter.Adı"),
                 col("CARIKOD", "Cari Kodu"),
                 col("CARIUNVAN", "Cari Ünvanı"),
                 col("BILDIGITUMDILLER", "Bildiği Diller"),
                 col("PERFORMANS", "Per.Puan", kAmount),
                 col("ANADILI", "Ana Dili")};
    appendColumns(d,
                  {"UYRUGU",
                   "CINSIYET",
                   "TCKIMLIKNO",
                   "DOGUMYERI",
                   "DOGUMTARIHI",
                   "EVLILIKYILDONUMU",
                   "EGITIMDURUMU",
                   "OKULU",
                   "BOLUMU",
                   "ADRES",
                   "IL",
                   "ILCE",
                   "ULKE",
                   "TEL1",
                   "TEL2",
                   "FAX",
                   "CEPTEL",
                   "EMAIL",
                   "EMAIL2",
                   "ILETISIMSEKLI",
                   "WEB",
                   "VDAIRESI",
                   "VNO",
                   "BANKAADI",
                   "BANKASUBESI",
                   "HESAPNO",
                   "ACIKLAMA",
                   "KAYITTARIHI",
                   "OZELKOD1",
                   "OZELKOD2",
                   "OZELKOD3",
                   "KAYITTURU",
                   "TERCUMANTIPI",
                   "ODEMETURU",
                   "PARABIRIMI",
                   "CEVIRIGUNLERI",
                   "CEVIRISAATLERI",
                   "BILDIGIDIL1",
                   "BILDIGIDIL2",
                   "BILDIGIDIL3",
                   "BILDIGIDILSEVIYE1",
                   "BILDIGIDILSEVIYE2",
                   "BILDIGIDILSEVIYE3",
                   "BILDIGIDILYEMINLI1",
                   "BILDIGIDILYEMINLI2",
                   "BILDIGIDILYEMINLI3",
                   "BILDIGIDILHIZMETI1",
                   "BILDIGIDILHIZMETI2",
                   "BILDIGIDILHIZMETI3",
                   "REFERANLARI",
                   "DEGERLENDIRME",
                   "BAKIYEDURUMU"},
                  {"KDVORANI", "BILDIGIDILKAPASITE1", "BILDIGIDILKAPASITE2", "BILDIGIDILKAPASITE3", "BILDIGIDILUCRETI1",
                   "BILDIGIDILUCRETI2", "BILDIGIDILUCRETI3", "YAPILANODEMETUTARI", "ALDIGIISTUTARI", "KALANBAKIYE",
                   "ALDIGIISADETI", "YAPTIGITOPLAMKAREKTER"});
    d.searchColumns = names({"tercumenno", "tercumenadi", "Carikod",     "cariunvan",   "uyrugu",           "cinsiyet",
                             "anadili",    "bildigidil1", "bildigidil2", "bildigidil3", "bildigitumdiller", "Tel1",
                             "Tel2",       "ceptel",      "fax",         "Adres",       "Vdairesi",         "Vno",
                             "email",      "email2",      "ozelkod1",    "ozelkod2",    "ozelkod3",         "hesapno",
                             "il",         "ilce",        "ulke"});
    d.searchColumn = QStringLiteral("TERCUMENADI");
    // Descending by key, so the cards with the highest KAYITNO come first.
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    return d;
}

// Builds the full definition first and then takes out what the rights do not allow. Customer
// fields are removed here, from the columns and from the search fields alike. The translator's
// prices stay in the definition and are handed to the picker window together with the right that
// governs them. A new customer column therefore has to be added to one of the hidden lists below
// as well, or it is shown to everyone who can open the picker.
shell::PickerDefinition translationJobPickerDefinition(const shell::Rights& rights)
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Tercüme Kayıt Arama");
    d.table = QStringLiteral("TERCUME");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {col("KAYITNO", "KAYITNO"),
                 col("DOSYANO", "DOSYA NO"),
                 col("SONUC", "SONUC"),
                 col("ALIMTARIHI", "A.TARIHI"),
                 col("TESLIMTARIHI", "T.TARIHI"),
                 col("MUSTERICARIUNVAN", "MUSTERI ADI"),
                 col("MUSTERIBIRIMFIYAT", "M.B.FIYAT", kAmount),
                 col("MUSTERIGENELTOPLAM", "MÜŞ.TUTARI", kAmount),
                 col("CEVIRMENCARIUNVAN", "TERCÜMAN ADI"),
                 col("CEVIRMENBIRIMFIYAT", "TER.B.FIYAT", kAmount),
                 col("CEVIRMENTUTARI", "TER.TUTARI", kAmount),
                 col("ORJINALDIL", "ORJINALDIL"),
                 col("CEVRILECEKDIL", "CEVRILECEKDIL"),
                 col("ISTANIMI", "ISTANIMI"),
                 col("REFERANSNO", "REF.NO"),
                 col("TERCUMEGRUBU", "TERCUMEGRUBU"),
                 col("GENELACIKLAMA", "GENELACIKLAMA"),
                 col("ACIKLAMA", "ACIKLAMA"),
                 col("ALIMSAATI", "A.SAATI", kTime),
                 col("TESLIMSAATI", "T.SAATI", kTime),
                 col("GECENSURE", "SURE"),
                 col("MUSTERICARIKOD", "M.CARIKOD"),
                 col("MUSTERICARIADRES", "MUSTERI ADRES"),
                 col("MUSTERIVDAIRESI", "M.VDAIRESI"),
                 col("MUSTERIVERGINO", "M.VERGINO"),
                 col("MUSTERITEL", "MUSTERI TEL"),
                 col("MUSTERIYETKILISI", "M.YETKILISI"),
                 col("MUSTERITUTARI", "MUSTERI TUTAR", kAmount),
                 col("MUSTERIKDVTUTARI", "M.KDV TUTARI", kAmount),
                 col("MUSTERITEMSILCISI", "M.TEMSILCISI")};
    // Then the job's other columns under their own names.
    appendColumns(
        d,
        {"KAYITTARIHI",
         "ODEMESEKLI",
         "ARACICARIKOD",
         "ARACICARIUNVAN",
         "ARACITEL",
         "CEVIRMENCARIKOD",
         "CEVIRMENTEL",
         "FATURATARIHI",
         "FATURANO",
         "VADETARIHI",
         "OZELKOD",
         "NOTERADI",
         "YEVMIYENO",
         "MAKBUZNO",
         "MAKBUZTARIHI",
         "KAYNAKDOSYAYOLU",
         "CIKANDOSYAYOLU",
         "KULLANICI",
         "DEGISTIRMETARIHI",
         "EVRAKTURU",
         "FATURASIKESILDIMI",
         "MODEMESIYAPILDIMI",
         "CODEMESIYAPILDIMI",
         "CARIYEISLESINMI",
         "MUSTERIFIYATTURU",
         "CEVIRMENFIYATTURU",
         "ZAMANINDATESLIMMI",
         "ISDUZGUNMU",
         "ILETISIMKURULUYORMU",
         "TAHMINITESLIMGUNU",
         "DEGERLENDIRMENOTU",
         "MUSTERIEMAIL",
         "CEVIRMENEMAIL",
         "TEKLIFNO",
         "STOKKODU",
         "STOKADI",
         "ARACITURU",
         "TESLIM",
         "MIZANPAJ",
         "DURUM",
         "MUSTERICH",
         "TERCUMANCH",
         "ARACICH",
         "MPARABIRIMI",
         "TPARABIRIMI",
         "MIZANPAJIYAPAN",
         "TESLIMEDEN",
         "FIRMAYETKILISI",
         "CEVRILECEKDIL2",
         "TESLIMALAN",
         "KILIT"},
        {"KARTUTARI", "ARACIBIRIMFIYAT", "ARACITUTARI", "GELENSAYFASAYISI", "CIKANSAYFASAYISI", "KARAKTERSAYISI",
         "MAKBUZTUTARI", "NUSHASAYISI", "EVRAKKAYITNO", "GELENKAREKTERSAYISI", "ALINANAVANS", "VERILENAVANS",
         "KDVORANI", "CEVKAREKTERSAYISI", "TERCUMANKDV", "PERPUAN", "STOPAJORANI", "STOPAJTUTARI", "STOPAJBURUTU"});
    d.searchColumns = names({"MUSTERICARIUNVAN", "DOSYANO", "REFERANSNO", "CEVIRMENCARIUNVAN", "ISTANIMI", "ORJINALDIL",
                             "CEVRILECEKDIL", "TERCUMEGRUBU", "SONUC", "MUSTERICARIKOD"});
    d.searchColumn = QStringLiteral("MUSTERICARIUNVAN");
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.rightsModule = QStringLiteral("tercume");
    d.ownRecords = true;
    // The translator's prices only for those who may see them.
    d.rightColumns = names({"CEVIRMENBIRIMFIYAT", "CEVIRMENTUTARI"});
    d.columnsRight = shell::Right::OZELYETKI3;
    // The two rights are tested separately and their lists add up. The names are compared with
    // case, so they must be spelled exactly as in the column and search lists.
    QStringList hidden;
    if (!rights.has(shell::Right::CARIBILGIGOR))
        hidden << names({"MUSTERICARIUNVAN", "MUSTERICARIKOD", "MUSTERICARIADRES", "MUSTERIVDAIRESI", "MUSTERIVERGINO",
                         "MUSTERITEL", "MUSTERIYETKILISI"});
    if (!rights.has(shell::Right::CARITUTARGOR))
        hidden << names(
            {"MUSTERIBIRIMFIYAT", "MUSTERIGENELTOPLAM", "MUSTERITUTARI", "MUSTERIKDVTUTARI", "MUSTERITEMSILCISI"});
    d.columns.removeIf([&](const shell::PickerColumn& c) { return hidden.contains(c.field); });
    // A hidden column must not stay searchable, or a search could still reveal its content.
    // Without CARIBILGIGOR the ten search fields lose MUSTERICARIUNVAN and MUSTERICARIKOD, and
    // eight remain.
    d.searchColumns.removeIf([&](const QString& c) { return hidden.contains(c); });
    // The default search field is itself a customer field and may just have been removed. DOSYANO
    // is in neither hidden list, so it is still among the search fields.
    if (hidden.contains(d.searchColumn)) d.searchColumn = QStringLiteral("DOSYANO");
    return d;
}

// Builds the card under the list: twelve general boxes, four to a row, then one column for each of
// the three languages with the fee below the language. The boxes are registered in m_detail by
// field name, and showDetail() fills them from there, so a further box needs no other code. The
// connection comes last, when the boxes that showDetail() writes to exist.
Tfrm_tercuman_ara::Tfrm_tercuman_ara(shell::Session& session, Messages& messages, QString language, QWidget* parent)
    : shell::PickerWindow(session, messages, translatorPickerDefinition(), parent), m_language(std::move(language))
{
    setObjectName(QStringLiteral("Tfrm_tercuman_ara"));
    auto* details = new QGridLayout;
    int i = 0;
    // Each logical column takes two grid columns, the label at 2c and the edit at 2c + 1. The
    // window is the parent of both and deletes them.
    const auto box = [&](const QString& field, const QString& caption, int row, int column) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setObjectName(QStringLiteral("dt_") + field.toLower());
        details->addWidget(new QLabel(caption, this), row, column * 2);
        details->addWidget(edit, row, column * 2 + 1);
        m_detail.insert(field, edit);
        return edit;
    };
    for (const auto& [field, caption] :
         {std::pair{"TERCUMENNO", "Ter.No"}, std::pair{"TERCUMENADI", "Ter.Adı"}, std::pair{"ANADILI", "Ana Dili"},
          std::pair{"ILETISIMSEKLI", "İletişim"}, std::pair{"PERFORMANS", "Per.Puan"}, std::pair{"ADRES", "Adres"},
          std::pair{"TEL1", "Tel"}, std::pair{"CEPTEL", "Cep Tel"}, std::pair{"EMAIL", "E-Mail"},
          std::pair{"EGITIMDURUMU", "Eğitim"}, std::pair{"OZELKOD1", "Özel Kod 1"},
          std::pair{"OZELKOD2", "Özel Kod 2"}}) {
        // Fills row by row: the sixth box, i = 5, lands in row 1, column 1.
        box(QString::fromLatin1(field), QString::fromUtf8(caption), i / 4, i % 4);
        ++i;
    }
    // Rounds up to the first free row: 12 boxes give 15 / 4 = 3, and a thirteenth would give 16 /
    // 4 = 4. Without the rounding, a partly filled row would be written over by the language
    // boxes.
    const int row = (i + 3) / 4;
    for (int n = 1; n <= 3; ++n) {
        box(QStringLiteral("BILDIGIDIL%1").arg(n), QStringLiteral("%1.Dil").arg(n), row, n - 1);
        // The fee boxes are kept in fees as well as in m_detail, at index n - 1, because marking
        // and the event filter need them by number.
        fees[n - 1] = box(QStringLiteral("BILDIGIDILUCRETI%1").arg(n), QStringLiteral("Ücret"), row + 1, n - 1);
        fees[n - 1]->setToolTip(QStringLiteral("Ücreti Seçmek için Cift Tıklayın"));
        // QLineEdit has no double-click signal, so the window watches the events of the box
        // itself.
        fees[n - 1]->installEventFilter(this);
    }
    body()->addLayout(details);
    connect(&list(), &Dataset::currentRowChanged, this, [this] { showDetail(); });
}

Tfrm_tercuman_ara::~Tfrm_tercuman_ara() = default;

// Sets the limits for the first list and then opens it. Limits from an earlier opening are cleared
// beforehand, so that opening again starts from the current language alone. The language is passed
// as a bound parameter, which keeps quotes and other characters in it out of the SQL text.
void Tfrm_tercuman_ara::openFirstList()
{
    query().clearLimits();
    // The first list holds the translators of the language; a search or a sort lists them all.
    query().limitBy(shell::PickerScope::FirstList, QStringLiteral("BILDIGITUMDILLER containing :language"),
                    {{QStringLiteral("language"), m_language.trimmed()}});
    // A blank language names nothing to look for, so the first list asks only that the card has
    // some value in its languages column.
    if (m_language.trimmed().isEmpty())
        query().limitBy(shell::PickerScope::FirstList, QStringLiteral("BILDIGITUMDILLER is not null"));
    query().openFirstList();
}

// Refreshes the card after the base class has dealt with the new list. The row signal alone is not
// relied on here: a list that comes back empty has to clear the boxes too.
void Tfrm_tercuman_ara::listChanged()
{
    shell::PickerWindow::listChanged();
    showDetail();
}

// Fills all registered boxes from the current row, or empties them when the list is closed, empty
// or without a current row. It also drops the fee mark, and is thus the one place where a mark
// ends. Calling it for any other reason than a changed row or list would lose the user's choice.
void Tfrm_tercuman_ara::showDetail()
{
    const Dataset& ds = list();
    const bool row = ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0;
    // A field missing from the dataset gives an empty box instead of a lookup that cannot succeed.
    for (auto it = m_detail.cbegin(); it != m_detail.cend(); ++it)
        it.value()->setText(row && ds.hasField(it.key()) ? displayformat::formatField(it.key(), ds.value(it.key()))
                                                         : QString());
    // A mark belongs to the translator it was made on.
    m_markedFee.reset();
    for (QLineEdit* fee : fees) fee->setStyleSheet(QString());
}

// Takes n from 1 to 3 and ignores any other number, as well as a call without a current row; an
// earlier mark then stays. A second valid call replaces the first, so at most one fee is marked.
void Tfrm_tercuman_ara::markFee(int n)
{
    const Dataset& ds = list();
    if (n < 1 || n > 3 || !ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return;
    // Read from the dataset and not from the box, whose text is formatted for display. The mark is
    // an optional, so a fee of 0 still differs from no mark at all.
    m_markedFee = ds.value(QStringLiteral("BILDIGIDILUCRETI%1").arg(n)).toDouble();
    // Repaints all three boxes, which takes the colour off a box marked before.
    for (int i = 0; i < 3; ++i)
        fees[i]->setStyleSheet(i == n - 1 ? QStringLiteral("background-color: red;") : QString());
}

bool Tfrm_tercuman_ara::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 3; ++i)
            if (watched == fees[i]) {
                markFee(i + 1);
                // Ends the event here, so the box does not also select the word under the pointer.
                // Everything else goes on to the base class.
                return true;
            }
    return shell::PickerWindow::eventFilter(watched, event);
}

// Returns the whole card and not just its key, so the caller has the translator's data without
// reading it again. The columns copied are those of the translator card's own definition, looked
// up by name in the picked row.
std::optional<ChosenTranslator> pickTranslator(shell::Session& session, Messages& messages, QWidget* parent,
                                               const QString& language)
{
    Tfrm_tercuman_ara picker(session, messages, language, parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    ChosenTranslator chosen;
    chosen.card.key = row->integer(QStringLiteral("KAYITNO"));
    for (const columns::TableColumn& c : TranslatorCards::records().columns())
        chosen.card.set(c.name, row->value(c.name));
    // Read while the picker still exists. Since a change of row resets the mark, a mark present
    // now belongs to the row that was current last.
    chosen.markedFee = picker.markedFee();
    return chosen;
}

// Loads the user's rights for "tercume" before building the window, because the definition is
// fixed at construction. Only the key is returned; the caller reads the job itself.
std::optional<qint64> pickTranslationJob(shell::Session& session, Messages& messages, QWidget* parent,
                                         const QString& searchColumn)
{
    const shell::Rights rights =
        shell::RightsService(session.db, session.db.defaultTransaction()).load(session.ctx, QStringLiteral("tercume"));
    shell::PickerWindow picker(session, messages, translationJobPickerDefinition(rights), parent);
    // Has to come after construction, which sets the picker's own search field, and before pick(),
    // which shows the window.
    if (!searchColumn.trimmed().isEmpty()) picker.cbx_aranacak->setCurrentText(searchColumn.trimmed());
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::translation
