// Builds the sample documents folder an installation brings:
//   mkinformatie out/Informatie
// Safety data sheets in Veiligheidsbladen and its four subfolders and a manual in
// MeststoffenHandleiding, each a small PDF plainly marked as an example. The folder is written
// under a temporary name and renamed into place, so a failed build leaves no half folder behind.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstdio>

namespace {

// One row of kBladen. It holds only pointers to string literals, which keeps the table constexpr;
// Documenten hands those pointers on uncopied, which works because literals live for the whole
// run.
struct Blad {
    // The "Veiligheidsbladen/" prefix, slash included, is also what makes SchrijfPdf print the
    // sheet heading above the title.
    const char* map;     // relative to Informatie
    const char* bestand; // file name
    const char* product;
    const char* samenstelling;
    const char* vorm;
};

// Products as the fertiliser table names them; the composition is the grade that table assumes.
constexpr Blad kBladen[] = {
    {"Veiligheidsbladen/Meststoffen vast", "MSDS Kalksalpeter.pdf", "Kalksalpeter",
     "5Ca(NO3)2.NH4NO3.10H2O; 15,5 % N, 19 % Ca", "korrels, wit"},
    {"Veiligheidsbladen/Meststoffen vast", "MSDS Kalisalpeter.pdf", "Kalisalpeter",
     "KNO3; 13,7 % N, 46,5 % K2O", "kristallen, wit"},
    {"Veiligheidsbladen/Meststoffen vast", "MSDS Bitterzout.pdf", "Bitterzout", "MgSO4.7H2O; 9,9 % Mg",
     "kristallen, wit"},
    {"Veiligheidsbladen/Meststoffen vast", "MSDS Monokalifosfaat.pdf", "Monokalifosfaat",
     "KH2PO4; 52 % P2O5, 34 % K2O", "kristallen, wit"},
    {"Veiligheidsbladen/Meststoffen vloeibaar", "MSDS Ammoniumnitraat.pdf", "Ammoniumnitraat",
     "NH4NO3-oplossing 51,4 %; 18 % N", "vloeistof, helder"},
    {"Veiligheidsbladen/Meststoffen vloeibaar", "MSDS Salpeterzuur 38%.pdf", "Salpeterzuur 38%",
     "HNO3-oplossing 38 %", "vloeistof, helder, bijtend"},
    {"Veiligheidsbladen/Meststoffen vloeibaar", "MSDS Kaliloog.pdf", "Kaliloog", "KOH-oplossing 50 %",
     "vloeistof, helder, bijtend"},
    {"Veiligheidsbladen/Sporen vloeibaar", "MSDS IJzerchelaat DTPA 3%.pdf", "IJzerchelaat DTPA 3%",
     "Fe-DTPA-oplossing; 3 % Fe", "vloeistof, donkerbruin"},
    {"Veiligheidsbladen/Sporen vloeibaar", "MSDS Mangaanchelaat EDTA.pdf", "Mangaanchelaat EDTA",
     "Mn-EDTA-oplossing", "vloeistof, lichtroze"},
    {"Veiligheidsbladen/Sporen vast", "MSDS Mangaansulfaat.pdf", "Mangaansulfaat", "MnSO4.H2O; 32,5 % Mn",
     "poeder, lichtroze"},
    {"Veiligheidsbladen/Sporen vast", "MSDS Borax.pdf", "Borax", "Na2B4O7.10H2O; 11,3 % B",
     "kristallen, wit"},
    {"Veiligheidsbladen/Sporen vast", "MSDS Natriummolybdaat.pdf", "Natriummolybdaat",
     "Na2MoO4.2H2O; 39,6 % Mo", "kristallen, wit"},
};

// One PDF to write. The three pointers are not owned: they refer to literals in kBladen or in
// Documenten, so a Document can be copied freely.
struct Document {
    const char* map;
    const char* bestand;
    const char* titel;
    // Each entry is split at its first '|' into a heading and a text; an entry without a bar would
    // print as a heading with nothing under it.
    QStringList alineas;
};

// Fills the six sections of a safety sheet; only the first two depend on the row. For Borax the
// second becomes "Na2B4O7.10H2O; 11,3 % B. Vorm: kristallen, wit." Its two values go in with one
// arg call, which replaces both markers in a single pass, so percent signs inside a composition
// are not searched for markers.
QStringList VeiligheidsbladTekst(const Blad& b) {
    return {
        QStringLiteral(
            "1. Identificatie|Productnaam: %1. Gebruik: meststof voor de glastuinbouw, opgelost in "
            "stambakken A en B en verdund in het gietwater.")
            .arg(QString::fromUtf8(b.product)),
        QStringLiteral("2. Samenstelling|%1. Vorm: %2.")
            .arg(QString::fromUtf8(b.samenstelling), QString::fromUtf8(b.vorm)),
        QStringLiteral(
            "3. Gevaren|Voorbeeldtekst. De gevarenaanduidingen en voorzorgsmaatregelen staan op het "
            "veiligheidsinformatieblad van uw leverancier; dit blad noemt ze niet."),
        QStringLiteral("4. Eerste hulp|Na contact met huid of ogen direct en langdurig spoelen met water. "
                       "Bij klachten een arts raadplegen en het blad van de leverancier meenemen."),
        QStringLiteral(
            "5. Hantering en opslag|Droog, koel en buiten bereik van kinderen bewaren, gescheiden van "
            "producten waarmee het niet samen mag worden opgeslagen. Zuren en logen nooit in "
            "dezelfde bak mengen."),
        QStringLiteral("6. Persoonlijke bescherming|Draag bij het aanmaken van stambakken een "
                       "veiligheidsbril, handschoenen en beschermende kleding."),
    };
}

// Lists the documents in the order main writes them: one per row of kBladen, then the general
// ones. Folder plus file name must stay unique, because a second document with the same path would
// overwrite the first.
QList<Document> Documenten() {
    QList<Document> lijst;
    for (const Blad& b : kBladen)
        lijst << Document{b.map, b.bestand, b.product, VeiligheidsbladTekst(b)};
    // The general safety documents sit directly in "Veiligheidsbladen", without a subfolder, so
    // they get no sheet heading.
    lijst << Document{
        "Veiligheidsbladen",
        "Veilig werken met meststoffen.pdf",
        "Veilig werken met meststoffen",
        {QStringLiteral("Stambakken aanmaken|Vul de bak eerst voor de helft met water. Voeg zuren altijd aan "
                        "water toe, nooit andersom. Los vaste meststoffen een voor een op."),
         QStringLiteral(
             "Bak A en bak B|Calciumhoudende meststoffen gaan in bak A, sulfaten en fosfaten in bak "
             "B: samen vormen zij neerslag die druppelaars verstopt."),
         QStringLiteral(
             "Bescherming|Veiligheidsbril, handschoenen en laarzen bij het werken met zuren, logen en "
             "geconcentreerde oplossingen. Een oogdouche binnen bereik.")}};
    lijst << Document{
        "Veiligheidsbladen",
        "Opslag van zuren en logen.pdf",
        "Opslag van zuren en logen",
        {QStringLiteral(
             "Gescheiden opslag|Bewaar zuren en logen in hun eigen lekbak, gescheiden van elkaar en "
             "van nitraathoudende meststoffen."),
         QStringLiteral("Etikettering|Laat elk vat zijn oorspronkelijke etiket houden; giet niets over in "
                        "onduidelijk gemerkte verpakking.")}};
    lijst << Document{
        "MeststoffenHandleiding",
        "Handleiding meststoffenprogramma.pdf",
        "Handleiding meststoffenprogramma",
        {QStringLiteral(
             "Werkwijze|Kies met F10 een gewas of maak met F11 een nieuw gewas. Vul achtereenvolgens "
             "in: F1 standaard voedingsoplossing, F2 teeltaanpassing en druppel-EC, F3 analyse van "
             "bron-, leiding- en oppervlaktewater, F4 drainwateranalyse en F5 de "
             "gietwatersamenstelling in procenten."),
         QStringLiteral("Overzicht|F6 berekent de meststoffen per bak en toont de balans met de "
                        "waarschuwingen. Via \"Printen en mail\" gaat het schema naar de printer, naar een "
                        "PDF-bestand of per e-mail."),
         QStringLiteral("Meststoffenkeuze|F9 kiest per gewas welke meststoffen de berekening gebruikt; F8 "
                        "verdeelt het salpeterzuur over de bakken."),
         QStringLiteral(
             "Historie|Elke wijziging wordt bewaard onder de datum van vandaag; een schema van een "
             "eerdere datum blijft zoals het was."),
         QStringLiteral("Documenten|Veiligheidsbladen en handleidingen staan als PDF in de map Informatie "
                        "van het programma. Een bestand dat daar wordt neergezet verschijnt bij de volgende "
                        "start in het menu.")}};
    return lijst;
}

// One A4 page per document: title, the example stamp, then headed paragraphs ("Kop|Tekst").
bool SchrijfPdf(const QString& pad, const Document& doc) {
    QPdfWriter pdf(pad);
    // The layout has to be set before the painter begins on the first page. With 20 mm margins, A4
    // leaves 170 by 257 mm, about 482 by 728 points.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                  QPageLayout::Millimeter));
    // The distances below count on this. At QPdfWriter's default of 1200 dpi they would shrink to
    // a fraction of their size, while the fonts, given in points, would not.
    pdf.setResolution(72); // one unit is one point
    pdf.setTitle(QStringLiteral("Voorbeeld - ") + QString::fromUtf8(doc.titel));
    pdf.setCreator(QStringLiteral("meststof"));
    QPainter p;
    // An output file that cannot be opened shows up here; main then removes the whole temporary
    // folder.
    if (!p.begin(&pdf))
        return false;
    // Only the width and height are used: the painter's origin already lies at the top left corner
    // inside the margins, so drawing starts at 0,0 and not at the rectangle's own offset.
    const QRectF vlak = pdf.pageLayout().paintRectPoints();
    const qreal breedte = vlak.width();
    // Top edge of the next block; each block adds its height and a gap. No second page is ever
    // started, so text added to a document must still fit above the footer.
    qreal y = 0;

    // The slash in the test matters: "Veiligheidsbladen/Sporen vast" matches, plain
    // "Veiligheidsbladen" and "MeststoffenHandleiding" do not.
    const QString soort = QString::fromUtf8(doc.map).startsWith(QLatin1String("Veiligheidsbladen/"))
                              ? QStringLiteral("VEILIGHEIDSINFORMATIEBLAD")
                              : QString();
    QFont klein(QStringLiteral("Liberation Sans"), 9);
    QFont titel(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    QFont kop(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
    QFont tekst(QStringLiteral("Liberation Sans"), 11);
    QFont stempel(QStringLiteral("Liberation Sans"), 28, QFont::Bold);

    if (!soort.isEmpty()) {
        p.setFont(klein);
        p.drawText(QRectF(0, y, breedte, 14), Qt::AlignLeft, soort);
        y += 18;
    }
    p.setFont(titel);
    QRectF r;
    // The 200 is only room to wrap in. The height really used comes back in r, so a title that
    // takes two lines pushes everything below it down.
    p.drawText(QRectF(0, y, breedte, 200), Qt::TextWordWrap, QString::fromUtf8(doc.titel), &r);
    y += r.height() + 10;

    // The example stamp: a red frame with the word and one line why.
    p.setPen(QPen(QColor(190, 20, 20), 2));
    // The 62 points are shared by two lines: the word takes 4 to 40 from the top of the frame, the
    // explanation 40 to 58. A change of the height must be carried into both adjusted calls.
    const QRectF kader(0, y, breedte, 62);
    p.drawRect(kader);
    p.setFont(stempel);
    p.drawText(kader.adjusted(0, 4, 0, -22), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("VOORBEELD"));
    p.setFont(klein);
    p.drawText(kader.adjusted(8, 40, -8, -4), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Voorbeelddocument bij de installatie, geen echt blad. Vervang het door het "
                              "document van uw leverancier."));
    // Text is drawn in the pen's colour, so without this the paragraphs and the footer would come
    // out red like the stamp.
    p.setPen(Qt::black);
    y += kader.height() + 18;

    for (const QString& alinea : doc.alineas) {
        // The first section is the heading, the rest from section 1 on is the text, so a further
        // '|' would stay in the text.
        const QString k = alinea.section(QLatin1Char('|'), 0, 0);
        const QString t = alinea.section(QLatin1Char('|'), 1);
        p.setFont(kop);
        p.drawText(QRectF(0, y, breedte, 100), Qt::TextWordWrap, k, &r);
        y += r.height() + 3;
        p.setFont(tekst);
        // Same measuring as for the title: 3 points separate a heading from its text, 12 points
        // one paragraph from the next.
        p.drawText(QRectF(0, y, breedte, 400), Qt::TextWordWrap, t, &r);
        y += r.height() + 12;
    }

    p.setFont(klein);
    // Placed from the bottom of the page and not from y, so it sits at the same height in each
    // document.
    p.drawText(QRectF(0, vlak.height() - 14, breedte, 14), Qt::AlignRight,
               QStringLiteral("Voorbeeld - ") + QString::fromUtf8(doc.bestand));
    // The PDF is completed when the painter ends, so that result decides whether the document
    // counts as written.
    return p.end();
}

// Returns the exit code as well as printing, so main can report and stop in one return statement.
int Fout(const QString& tekst) {
    std::fprintf(stderr, "mkinformatie: %s\n", qPrintable(tekst));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Runs during the build, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text needs the font support of QGuiApplication, and the platform is chosen in its
    // constructor, so the variable must be set before this line. A platform already set by the
    // caller is kept.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return Fout(QStringLiteral("gebruik: mkinformatie UITVOERMAP"));
    // Cleaning drops a trailing slash: for "out/Informatie/" the suffix below then gives a sibling
    // of the folder and not an entry inside it.
    const QString doel = QDir::cleanPath(QDir(args.at(1)).absolutePath());
    // Next to the target, so the final rename stays within one parent folder; the random id keeps
    // it apart from the leftovers of another run.
    const QString tijdelijk = doel + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128);

    // mkpath also succeeds for a folder that already exists, so documents can share one. The first
    // failure discards everything written so far, and the existing target has not been touched
    // yet.
    for (const Document& doc : Documenten()) {
        const QString map = tijdelijk + QLatin1Char('/') + QString::fromUtf8(doc.map);
        if (!QDir().mkpath(map) ||
            !SchrijfPdf(map + QLatin1Char('/') + QString::fromUtf8(doc.bestand), doc)) {
            QDir(tijdelijk).removeRecursively();
            return Fout(QStringLiteral("kan %1 niet schrijven").arg(map));
        }
    }
    // The old folder goes only after every document has been written, and it has to go, because
    // the rename below does not replace an existing folder.
    if (QFileInfo::exists(doel) && !QDir(doel).removeRecursively()) {
        QDir(tijdelijk).removeRecursively();
        return Fout(QStringLiteral("kan de oude map %1 niet verwijderen").arg(doel));
    }
    if (!QDir().rename(tijdelijk, doel)) {
        QDir(tijdelijk).removeRecursively();
        return Fout(QStringLiteral("kan %1 niet op zijn plaats zetten").arg(doel));
    }
    return 0;
}
