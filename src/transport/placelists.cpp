/*
 * Supplies the country and province names offered for loading and unloading places, from a text
 * file in the program folder or from a built-in list, and a second country list taken from Qt's
 * locale data. countries() and cities() ask fileLines() first and use the built-in names only when
 * it returns no value. worldCountries() reads no file and keeps its result for the whole run,
 * which is the only state held here.
 */
#include "placelists.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <algorithm>

namespace nor::transport {

namespace {

/// The lines of a pick-list file of the program folder; none when it is missing.
std::optional<QStringList> fileLines(const QString& folder, const char* name)
{
    // An empty folder would turn the path into one at the root of the file system, so it counts as
    // no file.
    if (folder.isEmpty()) return std::nullopt;
    QFile file(folder + QLatin1Char('/') + QString::fromLatin1(name));
    // A file that cannot be opened gives nullopt, while one that opens but is empty gives an empty
    // list, which still replaces the built-in names.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QStringList lines;
    // Lines are taken as they stand: nothing is trimmed, and a blank line becomes an empty item.
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

// Decodes the literals as UTF-8, since the names hold letters such as İ and Ş that fromLatin1()
// would break into wrong characters.
QStringList utf8(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

}  // namespace

QStringList PlaceLists::worldCountries()
{
    // Built once: the system's territories do not change while the program runs.
    static const QStringList countries = [] {
        // A country has a two-letter code and a locale of its own; the regions
        // (Europe, the European Union, Outlying Oceania) and the islands that only
        // share a country's code (Canary Islands, Ceuta and Melilla, Diego Garcia)
        // are not countries of their own.
        const QStringList notCountries = {QStringLiteral("EU"), QStringLiteral("QO"), QStringLiteral("IC"),
                                          QStringLiteral("EA"), QStringLiteral("DG")};
        QStringList names;
        // 0 is QLocale::AnyTerritory, so the count starts at 1.
        for (int t = 1; t <= static_cast<int>(QLocale::LastTerritory); ++t) {
            const auto territory = static_cast<QLocale::Territory>(t);
            const QString code = QLocale::territoryToCode(territory);
            // Groupings such as the World carry numeric codes like "001", which fail the length
            // test, as an empty code does. The length is checked first, so at(0) is reached only
            // when there are characters.
            if (code.size() != 2 || !code.at(0).isLetter() || notCountries.contains(code)) continue;
            if (QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, territory).isEmpty()) continue;
            // Qt's own name for TR depends on its locale data, so the spelling is fixed here,
            // before the sort puts it among the T names.
            names << (code == QLatin1String("TR") ? QStringLiteral("Türkiye") : QLocale::territoryToString(territory));
        }
        names.removeDuplicates();
        // A plain QString comparison goes by code unit and would put a name like "Åland Islands"
        // after "Zimbabwe"; English collation files it under A.
        QCollator english{QLocale(QLocale::English)};
        std::sort(names.begin(), names.end(),
                  [&](const QString& a, const QString& b) { return english.compare(a, b) < 0; });
        return names;
    }();
    return countries;
}

QStringList PlaceLists::builtInCountries()
{
    // The order is kept as written and is not strictly alphabetical: "ALMANYA" stands before
    // "ABD", and "BAE" after "BEYAZ RUSYA".
    return utf8({
        "ALMANYA",
        "ABD",
        "ARJANTİN",
        "ARNAVUTLUK",
        "AVUSTRALYA",
        "AVUSTURYA",
        "AZERBAYCAN",
        "BAHAMA",
        "BAHREYN",
        "BANGLADEŞ",
        "BELÇİKA",
        "BEYAZ RUSYA",
        "BAE",
        "BOLİVYA",
        "BOSNA-HERSEK",
        "BREZİLYA",
        "CEZAYİR",
        "ÇEK CUMHURİYETİ",
        "ÇİN",
        "DANİMARKA",
        "EKVATOR",
        "EL SALVADOR",
        "ENDONEZYA",
        "ERİTRE",
        "ERMENİSTAN",
        "ESTONYA",
        "ETİYOPYA",
        "FAS",
        "FİLİPİNLER",
        "FİNLANDİYA",
        "FRANSA",
        "FİLİSTİN",
        "GAMBİYA",
        "GANA",
        "GUATEMALA",
        "GÜNEY AFRİKA",
        "GÜNEY KORE",
        "GÜRCİSTAN",
        "HAİTİ",
        "HİNDİSTAN",
        "HIRVATİSTAN",
        "HOLLANDA",
        "HONDURAS",
        "HONG KONG",
        "İNGİLTRE",
        "IRAK",
        "İRAN",
        "IRLANDA",
        "İSPANYA",
        "İSRAİL",
        "İSVEÇ",
        "İSVİÇRE",
        "İTALYA",
        "İZLANDA",
        "JAMAİKA",
        "JAPONYA",
        "KAMBOÇYA",
        "KAMERUN",
        "KANADA",
        "KATAR",
        "KAZAKİSTAN",
        "KENYA",
        "KİRGİZİSTAN",
        "KOLOMBİYA",
        "KONGO",
        "KUVEYT",
        "KUZEY KORE",
        "KÜBA",
        "LETONYA",
        "LİBERYA",
        "LİBYA",
        "LİTVANYA",
        "LÜBNAN",
        "LÜKSEMBURG",
        "MACARİSTAN",
        "MADAGASKAR",
        "MAKEDONYA",
        "MALDİVLER",
        "MALEZYA",
        "MALİ",
        "MALTA",
        "MEKSİKA",
        "MISIR",
        "MOĞOLİSTAN",
        "MOLDOVA",
        "MONAKO",
        "MORİTANYA",
        "MOZAMBİK",
        "NAMİBYA",
        "NEPAL",
        "NİJER",
        "NİJERYA",
        "NİKARAGUA",
        "NORVEÇ",
        "ÖZBEKİSTAN",
        "PAKİSTAN",
        "PALAU",
        "PANAMA",
        "PAPUA YENİ GİNE",
        "PARAGUAY",
        "PERU",
        "POLONYA",
        "PORTEKİZ",
        "PORTO RİKO",
        "REUNİON",
        "ROMANYA",
        "RUANDA",
        "RUSYA",
        "SAMOA",
        "SENEGAL",
        "SİNGAPUR",
        "SLOVAKYA",
        "SLOVENYA",
        "SOMALİ",
        "SRİ LANKA",
        "SUDAN",
        "SURİNAM",
        "SURİYE",
        "SUUDİ ARABİSTAN",
        "ŞİLİ",
        "TACİKİSTAN",
        "TANZANYA",
        "TAYLAND",
        "TAYVAN",
        "TOGO",
        "TUNUS",
        "TÜRKİYE",
        "TÜRKMENİSTAN",
        "UGANDA",
        "UKRAYNA",
        "UMMAN",
        "URUGUAY",
        "ÜRDÜN",
        "VENEZUELA",
        "VİETNAM",
        "YEMEN",
        "YENİ ZELANDA",
        "YUNANİSTAN",
        "ZAMBİYA",
        "ZİMBABVE",
    });
}

QStringList PlaceLists::builtInCities()
{
    // The provinces in licence-plate order, and an empty item.
    QStringList cities = utf8({
        "ADANA",     "ADIYAMAN",  "AFYONKARAHİSAR", "AĞRI",    "AMASYA",     "ANKARA",        "ANTALYA",    "ARTVİN",
        "AYDIN",     "BALIKESİR", "BİLECİK",        "BİNGÖL",  "BİTLİS",     "BOLU",          "BURDUR",     "BURSA",
        "ÇANAKKALE", "ÇANKIRI",   "ÇORUM",          "DENİZLİ", "DİYARBAKIR", "EDİRNE",        "ELAZIĞ",     "ERZİNCAN",
        "ERZURUM",   "ESKİŞEHİR", "GAZİANTEP",      "GİRESUN", "GÜMÜŞHANE",  "HAKKARİ",       "HATAY",      "ISPARTA",
        "MERSİN",    "İSTANBUL",  "İZMİR",          "KARS",    "KASTAMONU",  "KAYSERİ",       "KIRKLARELİ", "KIRŞEHİR",
        "KOCAELİ",   "KONYA",     "KÜTAHYA",        "MALATYA", "MANİSA",     "KAHRAMANMARAŞ", "MARDİN",     "MUĞLA",
        "MUŞ",       "NEVŞEHİR",  "NİĞDE",          "ORDU",    "RİZE",       "SAKARYA",       "SAMSUN",     "SİİRT",
        "SİNOP",     "SİVAS",     "TEKİRDAĞ",       "TOKAT",   "TRABZON",    "TUNCELİ",       "ŞANLIURFA",  "UŞAK",
        "VAN",       "YOZGAT",    "ZONGULDAK",      "AKSARAY", "BAYBURT",    "KARAMAN",       "KIRIKKALE",  "BATMAN",
        "ŞIRNAK",    "BARTIN",    "ARDAHAN",        "IĞDIR",   "YALOVA",     "KARABÜK",       "KİLİS",      "OSMANİYE",
        "DÜZCE",
    });
    // The blank entry comes last, so a province's index plus one stays its plate number: "ADANA"
    // at index 0 is 1.
    cities << QString();
    return cities;
}

QStringList PlaceLists::countries(const QString& programFolder)
{
    // The file replaces the whole list and is not merged with it. It is read again on each call,
    // so an edit shows at the next one.
    return fileLines(programFolder, "ULKELER.txt").value_or(builtInCountries());
}

QStringList PlaceLists::cities(const QString& programFolder)
{
    // With "ILLER.txt" in use, a blank item is offered only if the file itself has a blank line.
    return fileLines(programFolder, "ILLER.txt").value_or(builtInCities());
}

}  // namespace nor::transport
