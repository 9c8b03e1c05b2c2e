/*
 * Supplies Turkish wording for the grids: translations looked up by their English text, and a few
 * fixed messages. The pairs stand in a constant array, from which the first lookup builds a hash
 * that is kept while the program runs; later lookups only read it. The English text is the key and
 * must match letter for letter, capitals and the & of a shortcut included: "and" gives "ve" while
 * "AND" gives "VE". A new translation needs only a new pair in the array.
 */
#include "gridtexts.h"

#include <QHash>

#include <iterator>

namespace nor::gridtexts {
namespace {

// UTF-16 literals, so the Turkish letters do not depend on the compiler's narrow character set and
// the array can be built at compile time.
struct Pair {
    const char16_t* english;
    const char16_t* turkish;
};

// The grid's English texts and the Turkish text every window shows instead.
constexpr Pair kTexts[] = {
    // grid
    {u"You cannot create recursive levels", u"Yinelemeli seviyeler oluşturamazsınız"},
    {u"Confirm", u"Onayla"},
    {u"Delete record?", u"Kayıt silinsin mi ?"},
    {u"Delete all selected records?", u"Seçili tüm kayıtlar silinsin mi ?"},
    {u"<No data to display>", u"<Gösterilecek kayıt yok>"},
    {u"Click here to add a new row", u"Yeni satır eklemek için buraya tıklayın"},
    {u"<Filter is Empty>", u"<Filtre boş>"},
    {u"Customization", u"Özelleştirme"},
    {u"Columns", u"Sütunlar"},
    {u"Drag a column header here to group by that column", u"Gruplamak istediğiniz kolonu buraya sürükleyin"},
    {u"Group By This Field", u"Bu Alana Göre Grupla"},
    {u"Ungroup", u"Gruplamayı Kaldır"},
    {u"Customize...", u"Özelleştir"},
    {u"Click here to show/hide/move columns", u"Görünür sütunları seçmek için tıklayın"},
    {u"Bands", u"Bantlar"},
    {u"Click here to show/hide/move bands", u"Görünür bantları seçmek için tıklayın"},
    {u"Rows", u"Satırlar"},
    {u"cxGrid does not exist", u"cxGrid yok"},
    {u"Component does not exist", u"Bileşen yok"},
    {u"Import error", u"İçe aktarım hatası"},
    {u"Grid view does not exist", u"Grid görünümü yok"},
    {u"Active grid level does not exist", u"Geçerli grid seviyesi yok"},
    {u"Can't create the export output file", u"Dışa aktarılacak dosya oluşturulamıyor"},
    // filter operators
    {u"equals", u"eşit"},
    {u"does not equal", u"eşit değil"},
    {u"is less than", u"küçük"},
    {u"is less than or equal to", u"küçük veya eşit"},
    {u"is greater than", u"büyük"},
    {u"is greater than or equal to", u"büyük veya eşit"},
    {u"like", u"içerir"},
    {u"not like", u"içermez"},
    {u"between", u"arasında"},
    {u"not between", u"arasında değil"},
    {u"in", u"içinde olan"},
    {u"not in", u"içinde olmayan"},
    {u"is yesterday", u"dün"},
    {u"is today", u"bugün"},
    {u"is tomorrow", u"yarın"},
    {u"is last week", u"geçen hafta"},
    {u"is last month", u"geçen ay"},
    {u"is last year", u"geçen sene"},
    {u"is this week", u"bu hafta"},
    {u"is this month", u"bu ay"},
    {u"is this year", u"bu sene"},
    {u"is next week", u"gelecek hafta"},
    {u"is next month", u"gelecek ay"},
    {u"is next year", u"gelecek sene"},
    {u"and", u"ve"},
    {u"or", u"veya"},
    {u"not", u"değil"},
    {u"blank", u"boş"},
    {u"is blank", u"boşluk"},
    {u"is not blank", u"boşluk değil"},
    {u"begins with", u"ile başlayan"},
    {u"does not begin with", u"ile başlamayan"},
    {u"ends with", u"ile biten"},
    {u"does not end with", u"ile bitmeyen"},
    {u"contains", u"içeren"},
    {u"does not contain", u"içermeyen"},
    {u"(All)", u"Hepsi"},
    {u"(Custom...)", u"Özel..."},
    {u"(Blanks)", u"(Boş olanlar)"},
    {u"(NonBlanks)", u"(Boş olmayanlar)"},
    // filter builder
    {u"AND", u"VE"},
    {u"OR", u"VEYA"},
    {u"NOT AND", u"VE DEĞİL"},
    {u"NOT OR", u"VEYA DEĞİL"},
    {u"Filter", u"Filtre"},
    {u"Add &Condition", u"&Koşul ekle"},
    {u"Add &Group", u"&Grup ekle"},
    {u"&Remove Row", u"&Satır kaldır"},
    {u"Clear &All", u"Hepsini &temizle"},
    {u"press the button to add a new condition", u"yeni koşul eklemek için tuşa basın"},
    {u"applies to the following conditions", u"aşağıdaki koşulları uygulayın"},
    {u"<root>", u"<kök>"},
    {u"<empty>", u"<boş>"},
    {u"Can't build filter from source", u"Kaynaktan filtrelenemiyor"},
    {u"Custom Filter", u"Özel filtre"},
    {u"Invalid value", u"Geçersiz değer"},
    {u"Use", u"Kullan"},
    {u"to represent any single character", u"tek karakteri temsil etmek için"},
    {u"to represent any series of characters", u"peş peşe karakterleri temsil etmek için"},
    {u"Show rows where:", u"Satırları goster"},
    {u"Filter builder", u"Filtre hazırlayıcı"},
    {u"untitled.flt", u"isimsiz.flt"},
    {u"Open an existing filter", u"Filtre aç"},
    {u"Save the active filter to file", u"Geçerli filtreyi kaydet"},
    {u"&Save As...", u"&Farklı kaydet"},
    {u"&Open...", u"&Aç..."},
    {u"&Apply", u"&Uygula"},
    {u"OK", u"Tamam"},
    {u"Cancel", u"İptal"},
    {u"Filters (*.flt)|*.flt", u"Filtreler (*.flt)|*.flt"},
};

const QHash<QString, QString>& table()
{
    // Built once, on the first call; threads that arrive meanwhile wait for it. Being static, it
    // outlives the call, which the returned reference relies on.
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> h;
        h.reserve(static_cast<qsizetype>(std::size(kTexts)));
        // insert replaces an entry with the same key, so of two pairs with the same English text
        // the later one would count.
        for (const Pair& p : kTexts) h.insert(QString::fromUtf16(p.english), QString::fromUtf16(p.turkish));
        return h;
    }();
    return texts;
}

}  // namespace

// A text with no pair comes back as it was given, so it shows in English rather than blank:
// "&Apply" gives "&Uygula", but "Apply" without the & stays "Apply".
QString cxGridToTr(const QString& english)
{
    return table().value(english, english);
}

// The name replaces %1 in the second line; the line break is part of the text, so whatever shows
// it needs room for two lines.
QString missingComponentText(const QString& componentName)
{
    return QStringLiteral("Bulunamayan aracı bileşen!\nLütfen bir %1 bileşeni forma ekleyin.").arg(componentName);
}

// The two parts of the literal are joined without a break, so the space ending the first keeps
// "girip" and "kaydedin" apart.
QString entryEmptyText()
{
    return QStringLiteral(
        "<Hiç Kayıt Yok. Yeni Kayıt İçin YENİ yazısına-ikonuna basın ve bilgileri girip "
        "kaydedin.>");
}

// The same words as the pair for "<No data to display>" in kTexts, written out a second time: a
// change to one has to be made in the other to keep them alike.
QString listEmptyText()
{
    return QStringLiteral("<Gösterilecek kayıt yok>");
}

// For a list that is filled on demand: it adds to the plain empty text that the user should fill
// in the wanted fields and press the list command.
QString listAfterCriteriaEmptyText()
{
    return QStringLiteral("<Gösterilecek kayıt yok.İstediğiniz Alanları Doldurup Listeye Basın.>");
}

}  // namespace nor::gridtexts
