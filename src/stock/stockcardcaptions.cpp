/*
 * Supplies the stock card's captions in another language: it reads the caption file and the menu
 * file of the login's language as lists of lines and builds the window title. The position of a
 * line is its only meaning, so labelColumn() translates a line number into the column whose box
 * the line labels. Paths and language folders come from CaptionFiles, using the program path and
 * language in the login context. Nothing is cached here, so each call of lines() or menuLines()
 * reads again.
 */
#include "stockcardcaptions.h"

#include "captionfiles.h"

#include <array>

namespace nor::stock {

// Defined at namespace scope in this one source file, so the initialisers of globals in other
// source files must not rely on it being ready.
const QString StockCardCaptions::kFile = QStringLiteral("stock.txt");

namespace {

// The box labels by line of the stock file; lines 18, 20 (the price titles),
// 54 and 58 name controls the card does not have, the others are read above.
constexpr std::array<const char*, 54> kLabels = {"STOKNO",
                                                 "MALZEMEADI",
                                                 "STOKTURU",
                                                 "MARKA",
                                                 "GRUPKODU",
                                                 "MODEL",
                                                 "RENK",
                                                 "URETICI",
                                                 "KDV",
                                                 "BIRIM",
                                                 "OTV",
                                                 "IKINCIBIRIM",
                                                 "BIRIMCARPANI",
                                                 "PARABIRIMI",
                                                 "BIRIMAGIRLIK",
                                                 "BARKODKODU",
                                                 "ACIKLAMA",
                                                 "KODNO",
                                                 nullptr,
                                                 "SATISISKONTOORANI",
                                                 nullptr,
                                                 nullptr,
                                                 "TOPLAMGIRISMIKTARI",
                                                 "TOPLAMCIKISMIKTARI",
                                                 "KALANSTOKMIKTARI",
                                                 "STOKACILISMIKTARI",
                                                 "ALISNETTUTAR",
                                                 "SATISNETTUTAR",
                                                 nullptr,
                                                 "SATISKARORANI",
                                                 "ALISVADEGUN",
                                                 "SATISVADEGUN",
                                                 "AMBALAJSTOKKODU",
                                                 "DEPOKODU",
                                                 "SONKULTARIHI",
                                                 "MILADGUNSAISI",
                                                 "ORTSATISTUTARI",
                                                 "ORTALISTUTARI",
                                                 "BEKLEYENSIPARIMIKTARI",
                                                 "WEBYAYINLA",
                                                 "MAXMIKTAR",
                                                 "MINTUTAR",
                                                 "AMBALAJSEKLI",
                                                 "DEPOLAMAYERI",
                                                 "OZELKOD1",
                                                 "OZELKOD2",
                                                 "GUNCELLEMETARIHI",
                                                 "ALIMMUHASEBEKODU",
                                                 "ALIMIADEMUHASEBEKODU",
                                                 "ALIMKDVMUHASEBEKODU",
                                                 "SATISMUHASEBEKODU",
                                                 "SATISIADEMUHASEBEKODU",
                                                 "SATISKDVMUHASEBEKODU",
                                                 "STOKACIKLAMA"};

// Maps the language folder to its menu file, whose name differs per language, unlike kFile. The
// names must match the files on disk letter for letter, so keep the spellings as they are. A
// folder other than these three gives an empty string, which menuLines() takes as "no menu file".
QString menuFile(const QString& folder)
{
    if (folder == QLatin1String("EN")) return QStringLiteral("topmenu.txt");
    if (folder == QLatin1String("FR")) return QStringLiteral("menuhaut.txt");
    if (folder == QLatin1String("DE")) return QStringLiteral("toptmenu.txt");
    return {};
}

}  // namespace

QString StockCardCaptions::labelColumn(int line)
{
    if (line < 0 || line >= static_cast<int>(kLabels.size()) || !kLabels.at(static_cast<size_t>(line))) return {};
    return QString::fromLatin1(kLabels.at(static_cast<size_t>(line)));
}

// The file name is the same for every language; ctx.dil alone decides which folder is read.
QStringList StockCardCaptions::lines(const shell::LoginContext& ctx)
{
    return shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, kFile));
}

QStringList StockCardCaptions::menuLines(const shell::LoginContext& ctx)
{
    const QString file = menuFile(shell::CaptionFiles::folderFor(ctx.dil));
    // Stops before a path is built from an empty file name, which would name no file.
    if (file.isEmpty()) return {};
    return shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, file));
}

QString StockCardCaptions::title(const shell::LoginContext& ctx)
{
    // French and German have two blanks less before the program's name.
    const bool english = shell::CaptionFiles::folderFor(ctx.dil) == QLatin1String("EN");
    // The number of blanks sets where the program's name begins: 5 letters and 12 blanks put it at
    // position 17 in English, 10 blanks put it at 15 for every other folder. The company code is
    // appended as it stands.
    return QStringLiteral("Stock") + QString(english ? 12 : 10, QLatin1Char(' ')) +
           QStringLiteral("N O R E L S A             COMPANY : ") + ctx.aktifsirketkodu;
}

}  // namespace nor::stock
