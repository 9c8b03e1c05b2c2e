#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace nor {

/// Font of a report object; an empty family or a zero size takes the layout's default.
struct ReportFont {
    QString family;
    double size = 0;  ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

/// One object on a band. Positions and sizes are millimetres from the band's
/// top left corner.
struct ReportObject {
    enum class Kind { Text, Memo, Picture, Line, Rect };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };
    enum class Fit { Stretch, Keep, Center };
    enum Frame { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

    Kind kind = Kind::Text;
    QString name;  ///< code sets objects by this name ("Mm_yaziylatutar")
    QRectF rect;
    QString text;    ///< literal text with [expression] parts
    QString field;   ///< an expression whose value is the whole text (or, for pictures, the blob)
    QString format;  ///< display format of numbers and dates ("#,##0.00", "dd.MM.yyyy")
    ReportFont font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;  ///< memos wrap by default
    bool stretch = false;   ///< grows downwards to fit its text, and its band with it
    int frame = NoFrame;
    double frameWidth = 0.5;  ///< points; also the width of lines
    QColor color;             ///< text or line colour (black when invalid)
    QColor fill;              ///< background (none when invalid)
    QString file;             ///< picture file, relative to the layout's folder
    Fit fit = Fit::Keep;

    [[nodiscard]] bool isTextual() const { return kind == Kind::Text || kind == Kind::Memo; }
};

/// A band: a strip of the page printed once, per page, per row or per group.
struct ReportBand {
    enum class Type {
        ReportTitle,
        PageHeader,
        ColumnHeader,
        MasterData,
        DetailData,
        GroupHeader,
        GroupFooter,
        Summary,
        PageFooter
    };

    Type type = Type::MasterData;
    QString name;
    double height = 10;            ///< millimetres (stretching objects may make it taller)
    QString dataset;               ///< alias of the rows of a master or detail band
    QString condition;             ///< group header: expression whose change starts a new group
    QString group;                 ///< group footer: name of its group header
    QString masterField;           ///< detail band: field of the master rows …
    QString detailField;           ///< … equal to this field of the detail rows
    bool printOnFirstPage = true;  ///< page header
    bool printOnLastPage = true;   ///< page footer
    bool startNewPage = false;     ///< master band or group header: each instance on a new page
    /// Data band: instances side by side in this many columns before the
    /// next row starts (a label sheet), each `columnWidth` wide (0: the
    /// page's content width shared out) with `columnGap` between them.
    int columns = 1;
    double columnWidth = 0;
    double columnGap = 0;
    std::vector<ReportObject> objects;

    [[nodiscard]] static QString typeName(Type type);
    [[nodiscard]] static bool typeFromName(const QString& name, Type* type);
    /// The Turkish caption of a band type, as the designer shows it.
    [[nodiscard]] static QString caption(Type type);
};

/// A report layout: page, default font, title and bands. Files of this format
/// are text (JSON), whatever their historic extension (".frf", ".fr3").
struct ReportLayout {
    QString title;
    double pageWidth = 210;  ///< millimetres (A4 portrait by default)
    double pageHeight = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    ReportFont font{QStringLiteral("DejaVu Sans"), 9};
    std::vector<ReportBand> bands;
    QString fileName;  ///< the file it was loaded from or saved to

    [[nodiscard]] double contentWidth() const { return pageWidth - marginLeft - marginRight; }
    /// The first band of a type, or null.
    [[nodiscard]] const ReportBand* band(ReportBand::Type type) const;
    [[nodiscard]] ReportObject* findObject(const QString& name);
    [[nodiscard]] const ReportObject* findObject(const QString& name) const;
    /// Every object name, for unique names in the designer.
    [[nodiscard]] QStringList objectNames() const;
    /// How far the widest band reaches from the left margin, in millimetres.
    [[nodiscard]] double usedWidth() const;
    /// A layout drawn for a wider page than its own (objects past the right
    /// margin) is scaled down as a whole, fonts and heights with it, so that
    /// every column prints; a layout that fits stays as it is.
    void fitToPage();
    /// At most how many rows of the first master band the first page holds
    /// (every band at its drawn height, after fitToPage(); labels side by
    /// side): what a print reads before it can show that page. 0 without a
    /// master band.
    [[nodiscard]] int firstPageRows() const;
    /// Every name the layout's expressions may read from the rows bound as
    /// `alias`, upper case, each once: names qualified with that alias and
    /// every unqualified name (which may be a variable or a field of other
    /// rows: a reader keeps only its own columns). Malformed expressions are
    /// passed over here; preparing the report reports them.
    [[nodiscard]] QStringList fieldNames(const QString& alias) const;

    /// Reads a layout file. Throws ReportError: missing file, locked file, or
    /// a file that is not one of ours, with the path and the reason.
    [[nodiscard]] static ReportLayout load(const QString& path);
    /// Reads a layout from text; `origin` names it in error messages.
    [[nodiscard]] static ReportLayout fromText(const QByteArray& text, const QString& origin);
    [[nodiscard]] QByteArray toText() const;
    /// Writes the file (through a temporary, so a failed save keeps the old one).
    void save(const QString& path);
};

}  // namespace nor
