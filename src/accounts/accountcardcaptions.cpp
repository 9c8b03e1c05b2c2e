/*
 * Fills a list of control keys and captions from text files in which a line's position decides the
 * controls it labels. Two fixed tables hold that mapping, one for field labels and one for menu,
 * tab and check box controls, and a helper walks a file's lines against a table. The Turkish
 * loader checks for its files and adds a message for a missing one; the foreign loader picks its
 * files by language name, sets a window title and reports nothing. The file lists repeat the names
 * the loaders use, so a renamed file must be changed in both places.
 */
#include "accountcardcaptions.h"

#include "captionfiles.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <tuple>

namespace nor::accounts {
namespace {

using Keys = QStringList;

// Field file: line → the columns whose labels take it (lines 1, 2, 18 and 22 are not used).
const std::map<int, Keys>& fieldLines()
{
    // Built on the first call and shared afterwards. The keys are line numbers, so a line inserted
    // into or removed from a file shifts the captions after it to the wrong labels.
    static const std::map<int, Keys> lines{
        {3, {"CARIKOD"}},
        {4, {"FIRMA_ADI"}},
        {5, {"FIRMA_ADI2"}},
        {6, {"ADRES"}},
        {7, {"POSTA_KODU"}},
        {8, {"TEL1"}},
        {9, {"TEL2"}},
        {10, {"FAX_TEL"}},
        {11, {"CEP_TEL"}},
        {12, {"TEL3"}},
        {13, {"E_MAIL"}},
        {14, {"V_DAIRESI"}},
        {15, {"V_NO"}},
        {16, {"WEB_ADRESI"}},
        {17, {"NOTU"}},
        {19, {"IL"}},
        {20, {"ILCE"}},
        {21, {"ULKE"}},
        {23, {"YETKILI1"}},
        {24, {"YETKILI2"}},
        {25, {"YETKILI3"}},
        {26, {"OZELKOD1"}},
        {27, {"OZELKOD2"}},
        {28, {"OZELKOD3"}},
        {29, {"CARIDURUMU"}},
        {30, {"KAYITTURU", "KAYIT_TARIHI"}},
        {31, {"ISKONTOORANI"}},
        {32, {"KREDITUTARI"}},
        {33, {"BANKA"}},
        {34, {"HESAPNO"}},
        {35, {"MUSTERITIPI"}},
        {36, {"ILGILI"}},
        {37, {"MUHASEBEKODU"}},
        {38, {"ALACAK"}},
        {39, {"BORC"}},
        {40, {"BAKIYE"}},
        {41, {"DURUM"}},
        {42, {"TCKIMLIKNO"}},
        {43, {"CHESAPTURU"}},
        {44, {"KDVORANI"}},
        {45, {"VADEGUNSAYISI"}},
        {46, {"FKAPALIACIK"}},
        {47, {"HESAPPARABIRIMI"}},
        {48, {"SONFATURATARIHI"}},
        {49, {"SONODEMETARIHI"}},
        {50, {"YETKILICEPNO"}},
        {51, {"OTOSTOKKODU"}},
        {52, {"KILIT"}},
        {53, {"ALIMMUHASEBEKODU"}},
        {54, {"ODENMEMISEVRAKTUTARI"}},
        {55, {"SATISFIYATITURU"}},
        {56, {"ALISFIYATITURU"}},
        {57, {"KARORANI"}},
        {58, {"SEVKADRESI"}},
        {59, {"DOGUMTARIHI"}},
        {60, {"EVLILIKYILDONUMU"}},
        {61, {"YETKILIEMAILI"}},
        // Foreign sets only.
        {62, {"SEKTOR"}},
        {63, {"SIFRE"}},
        {64, {"MUTABAKATTARIHI"}},
    };
    return lines;
}

// Menu file: line → control keys.
const std::map<int, Keys>& menuLines()
{
    static const std::map<int, Keys> lines{
        {1, {"Kaydet1"}},
        {2, {"Yeni1"}},
        {3, {"Sil1"}},
        {4, {"ptal1"}},
        {5, {"Degistir1"}},
        {6, {"Aramalar1"}},
        {7, {"Diger1"}},
        {8, {"Raporlar1"}},
        {9, {"Islemler1"}},
        {10, {"Kapat1"}},
        {11, {"FirmaAra1"}},
        {12, {"Tab2:0"}},
        {13, {"Tab2:1"}},
        {14, {"Tab2:2"}},
        {15, {"Tab2:3"}},
        {16, {"TabSheet9"}},
        {17, {"Label89"}},
        {18, {"Tab1:0"}},
        {19, {"Tab1:1"}},
        {20, {"Tab1:2"}},
        {21, {"Tab1:3"}},
        {22, {"CheckBox2"}},
        {23, {"CheckBox4"}},
        // Foreign sets only.
        {24, {"CheckBox10"}},
    };
    return lines;
}

constexpr int kTurkishFieldLines = 61;
constexpr int kTurkishMenuLines = 23;

/// Applies `lines` (line 1 first) to the table up to `last`; returns how many lines were read.
int read(const QStringList& lines, const std::map<int, Keys>& table, int last, CardCaptions& out)
{
    for (int n = 1; n <= lines.size(); ++n) {
        const auto it = table.find(n);
        if (it == table.end() || n > last) continue;
        for (const QString& key : it->second) out.captions.append({key, lines.at(n - 1)});
    }
    return static_cast<int>(lines.size());
}

// A folder of that name, or a file without read permission, counts as missing.
bool readable(const QString& path)
{
    return QFileInfo(path).isFile() && QFileInfo(path).isReadable();
}

}  // namespace

QStringList AccountCardCaptions::turkishFiles()
{
    return {QStringLiteral("Diller/TR/cari.txt"), QStringLiteral("Diller/TR/carimenu.txt")};
}

QStringList AccountCardCaptions::foreignFiles()
{
    QStringList files;
    // The source text is UTF-8, so the ç of "Français" needs fromUtf8; the file names are plain
    // ASCII. The result has six paths, the field file before the menu file for each language.
    for (const auto& [language, fields, menu] :
         {std::tuple{"English", "customer.txt", "topmenu.txt"}, std::tuple{"Français", "client.txt", "menuhaut.txt"},
          std::tuple{"Deutsch", "abnehmer.txt", "toptmenu.txt"}})
        for (const char* file : {fields, menu})
            files << QStringLiteral("Diller/%1/%2")
                         .arg(shell::CaptionFiles::folderFor(QString::fromUtf8(language)), QString::fromLatin1(file));
    return files;
}

CardCaptions AccountCardCaptions::turkish(const QString& programFolder)
{
    CardCaptions out;
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("Diller/TR")));
    const QString fields = folder.filePath(QStringLiteral("cari.txt"));
    // Checked before reading so that a missing file leaves a message. The menu file is still tried
    // afterwards, so one call can report both.
    if (readable(fields))
        read(shell::CaptionFiles::read(fields), fieldLines(), kTurkishFieldLines, out);
    else
        out.problems << QStringLiteral("Dosya açma hatası!. cari.txt Dil Dosyası Bulunamadı.");
    const QString menu = folder.filePath(QStringLiteral("carimenu.txt"));
    if (!readable(menu)) {
        out.problems << QStringLiteral("Dosya açma hatası!. carimenu.txt Dil Dosyası Bulunamadı.");
        // Field captions read above stay in the result.
        return out;
    }
    read(shell::CaptionFiles::read(menu), menuLines(), kTurkishMenuLines, out);
    return out;
}

CardCaptions AccountCardCaptions::foreign(const QString& programFolder, const QString& language)
{
    CardCaptions out;
    QString fields, menu;
    if (language == QLatin1String("English")) {
        fields = QStringLiteral("customer.txt");
        menu = QStringLiteral("topmenu.txt");
        out.title = QStringLiteral("CUSTOMERS             N O R E L S A             COMPANY : ");
    } else if (language == QStringLiteral("Français")) {
        // ç lies outside ASCII, so this comparison uses a UTF-16 literal; a Latin-1 view would
        // take its two UTF-8 bytes for two characters.
        fields = QStringLiteral("client.txt");
        menu = QStringLiteral("menuhaut.txt");
        out.title = QStringLiteral("Client            N O R E L S A             COMPANY : ");
    } else if (language == QLatin1String("Deutsch")) {
        fields = QStringLiteral("abnehmer.txt");
        menu = QStringLiteral("toptmenu.txt");
        out.title = QStringLiteral("Abnehmer            N O R E L S A             COMPANY : ");
    } else {
        // Reached for Turkish too. The comparison is exact, so "english" also ends here, with no
        // captions and no title.
        return out;
    }
    // 64, and 24 below, are the last lines of the tables, so nothing in them is cut off.
    const int read1 = read(shell::CaptionFiles::read(shell::CaptionFiles::path(programFolder, language, fields)),
                           fieldLines(), 64, out);
    // The field file alone decides this flag. With just a menu file present, the menu captions and
    // the title are filled but the flag stays false.
    out.foreignFieldsRead = read1 > 0;
    read(shell::CaptionFiles::read(shell::CaptionFiles::path(programFolder, language, menu)), menuLines(), 24, out);
    return out;
}

}  // namespace nor::accounts
