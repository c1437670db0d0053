/*
 * Builds the help as data: pages made of an HTML fragment, a title, a picture name and the
 * keywords of pages to go on to, and one complete HTML document for the tutorial. HelpPages adds
 * the pages in a fixed order through a local helper, which gives each the section current at that
 * moment. Pages refer to one another by keyword, in the links of their bodies and in their Next
 * lists, and nothing here checks that a keyword exists. A renamed keyword has to be changed in the
 * bodies, the Next lists and the shared list of steps together. Nothing is kept between calls.
 */
#include "HelpPages.h"

namespace {

// Start and WBSnail both add this list to their bodies, so a change of wording reaches both. It is
// a complete list element and has to stand between paragraphs, not inside one. Its links end in
// the keywords S1 to S6 given to add below; the Roman numerals are text for the reader and play no
// part in finding a page.
QString Steps() {
    return QStringLiteral(
        "<ul style=\"list-style-type:disc\">"
        "<li><a href=\"page:S1\">Step I</a>: make a new card and choose its size or a template.</li>"
        "<li><a href=\"page:S2\">Step II</a>: give the card a background colour or picture.</li>"
        "<li><a href=\"page:S3\">Step III</a>: put inscriptions and pictures on the card.</li>"
        "<li><a href=\"page:S4\">Step IV</a>: the storage, where your works and pictures are kept.</li>"
        "<li><a href=\"page:S5\">Step V</a>: lay copies of the cards out on the paper.</li>"
        "<li><a href=\"page:S6\">Step VI</a>: print the pages, or save them for a print shop.</li>"
        "</ul>");
}

} // namespace

// The switch has no default branch, so a compiler can warn when a new section is left out of it.
// The titles are not the enumerators' names: Films is shown to the reader as settings of the
// steps.
QString HelpSectionTitle(THelpSection section) {
    switch (section) {
    case THelpSection::Start: return QStringLiteral("Getting started");
    case THelpSection::Steps: return QStringLiteral("The six steps");
    case THelpSection::Films: return QStringLiteral("Settings of the steps");
    case THelpSection::Windows: return QStringLiteral("Windows");
    case THelpSection::Notices: return QStringLiteral("Notices");
    }
    // Reached only by a value that is none of the named sections, such as one cast from a number.
    // The result is then a null string, for which isEmpty() is true.
    return {};
}

// The vector keeps the order of the add calls, 40 pages in all. The pages of the Start section are
// not together: four stand at the front, About and SiteMap at the very end. To gather the pages of
// a section, go by their Section, not by an unbroken run.
std::vector<THelpPageText> HelpPages() {
    std::vector<THelpPageText> pages;
    // With 40 pages there are 24 places to spare. A 65th page could make push_back move the
    // vector, after which pointers returned earlier would dangle, so raise the number before the
    // pages reach it.
    pages.reserve(64); // the pages are changed through the pointers add gives
    // The helper captures this variable by reference. An assignment to it counts for the pages
    // added afterwards, up to the next assignment; pages already in the vector keep the section
    // they were given.
    THelpSection section = THelpSection::Start;
    // Strings arrive by value and are moved into the page, so temporaries are not copied. The
    // keyword is the text that links carry after "page:". An empty picture is given as {}, and a
    // missing list of next pages means none. Wallpaper and Banner are not parameters: they are set
    // through the returned pointer.
    auto add = [&](QString keyword, QString title, QString picture, QString body, QStringList next = {}) {
        THelpPageText page;
        page.Keyword = std::move(keyword);
        page.Title = std::move(title);
        page.Picture = std::move(picture);
        page.Body = std::move(body);
        page.Next = std::move(next);
        page.Section = section;
        pages.push_back(std::move(page));
        // Points at the element in the vector, not at the local page, which has been moved from.
        // The callers below use the pointer before the next call of add, some in the same
        // statement.
        return &pages.back();
    };

    // ---- Getting started ------------------------------------------------------------
    THelpPageText* start =
        add(QStringLiteral("Start"), QStringLiteral("Welcome to Brindle"), {},
            QStringLiteral("<p>Brindle makes business cards, passes (IDs) and badges. You design a card, lay copies of "
                           "it out on a sheet of paper and print them with crop marks, or save them as pictures for a "
                           "print shop. The work goes in six steps:</p>") +
                Steps() +
                QStringLiteral("<p>The step navigator at the bottom left of the window takes you from step to step. "
                               "Its <b>?</b> button opens help on what you are doing, and its <b>What is this?</b> "
                               "button lets you click any part of the window to read about it.</p>"
                               "<p>New to Brindle? Read the short <a href=\"2command:OpenTutorial\">tutorial</a>.</p>"),
            {QStringLiteral("StartWork"), QStringLiteral("WBSnail")});
    // Wallpaper is set for Start, About and SiteMap; Banner for Start, the six step pages and
    // About. The other pages keep what THelpPageText gives a new object.
    start->Wallpaper = true;
    start->Banner = true;
    // The first paragraph speaks of the panel "shown here", so the picture and that sentence
    // belong together. The caption of the business card button is repeated in TutorialPage, and so
    // is the promise that work is saved as you go. If either changes in the program, both texts
    // have to follow.
    add(QStringLiteral("StartWork"), QStringLiteral("Beginning a work"), QStringLiteral("new-works.jpg"),
        QStringLiteral("<p>A new project begins with <b>New project</b> on the "
                       "<a href=\"page:WBStartPanel\">start panel</a>: the workbench opens in Step I with the "
                       "panel shown here at its left.</p>"
                       "<p>In Step I the panel at the left says what you can make. Click <b>Create new business "
                       "card</b>, <b>Create new badge</b> or <b>Create new ID</b>: a new card of that kind opens in "
                       "its own card window. <b>Hide Text</b> folds the explanation away, <b>Show Text</b> brings "
                       "it back.</p>"
                       "<p>The <b>Address Book</b> button at the bottom of the panel opens the "
                       "<a href=\"page:WBAddressBook\">address book</a>.</p>"
                       "<p>Every work is kept in your storage and saved as you go: the cards you changed are "
                       "written when you leave a step and when you close the program.</p>"),
        {QStringLiteral("S1"), QStringLiteral("WBAddressBook")});
    // The two pages in the Next list are the targets of the two links in the body: StartWork for a
    // new project and S4 for the storage. That the panel shows two recent works is said in plain
    // words, tied to no constant here.
    add(QStringLiteral("WBStartPanel"), QStringLiteral("The start panel"), QStringLiteral("start-panel.jpg"),
        QStringLiteral("<p>The start panel greets you when Brindle starts.</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>New project</b> opens the workbench to "
                       "<a href=\"page:StartWork\">begin a new work</a>.</li>"
                       "<li><b>Open Storage</b> opens the workbench with the <a href=\"page:S4\">storage</a>, "
                       "where all your works are kept.</li>"
                       "<li><b>Recent works</b> shows your two latest works; click one to go on with it. The "
                       "arrow beside them shows older ones.</li></ul>"
                       "<p>The buttons at the top right make the panel small and close Brindle.</p>"),
        {QStringLiteral("StartWork"), QStringLiteral("S4")});
    // Start's Next list is the one way to this page from another page. The width of 1024 pixels is
    // part of the sentence, so a change of that limit in the window has to be repeated here by
    // hand. The list of steps follows the last closed paragraph.
    add(QStringLiteral("WBSnail"), QStringLiteral("The step navigator"), QStringLiteral("navigator.jpg"),
        QStringLiteral("<p>The navigator at the bottom left of the workbench shows the six steps of the work; click "
                       "a step's number to go to it. Its three small buttons open help on what you are doing "
                       "(<b>?</b>), tell about the program (<b>i</b>), and explain the part of the window you click "
                       "next (<b>What is this?</b>: the pointer turns into a question mark; press Esc to stop).</p>"
                       "<p>In a window narrower than 1024 pixels the navigator floats above the control panel; "
                       "drag it by its picture to put it where you like.</p>") +
            Steps(),
        {QStringLiteral("S1"), QStringLiteral("WBHelpWindow")});

    // ---- The steps --------------------------------------------------------------------
    section = THelpSection::Steps;
    // The arrow after the call sets Banner on the page just added, so no variable is needed. The
    // button for standard sizes is named in the body without a link; its page, S1Sizes, is offered
    // through the Next list. The units of the size are explained by the link to WBSettings, where
    // they are chosen.
    add(QStringLiteral("S1"), QStringLiteral("Step I: creating a card"), QStringLiteral("step1.jpg"),
        QStringLiteral("<p>Make a new card with the buttons of the panel at the left (see "
                       "<a href=\"page:StartWork\">beginning a work</a>), then give it its size: type the width "
                       "and height in the film, in millimetres or inches as the "
                       "<a href=\"page:WBSettings\">settings</a> say. The chain keeps the card's proportions while "
                       "you type one of them; the button beside it brings back the card's original size.</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Select Standard Dimensions</b> lists the usual sizes of this kind of card.</li>"
                       "<li><b>Choose Template</b> opens the gallery with the ready designs of this kind; "
                       "double-click one to put its design on the card.</li></ul>"
                       "<p>Double-click the card to go on to Step II, or an inscription or a picture on it to "
                       "go straight to Step III.</p>"),
        {QStringLiteral("S1Sizes"), QStringLiteral("S2")})
        ->Banner = true;
    // Mosaic Settings and Color Settings are captions in the body, not links, so S2Mosaic and
    // S2Colors are reached from the Next list. The text says the mosaic applies when stretching is
    // off, and S2Mosaic opens with the same condition; the two have to agree.
    add(QStringLiteral("S2"), QStringLiteral("Step II: the background"), QStringLiteral("step2.jpg"),
        QStringLiteral("<p>Give the card its background:</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Fill background with color</b>: click the colour field to "
                       "<a href=\"page:WBSelectColor\">choose the colour</a>.</li>"
                       "<li><b>Turn background image on</b> and <b>Select Image</b>: pick a picture in the "
                       "gallery.</li>"
                       "<li><b>Tone image</b> tints the picture with the card's colour.</li>"
                       "<li><b>Stretch image to the whole card</b>; when it is off the picture is repeated as a "
                       "mosaic, set in <b>Mosaic Settings</b>.</li>"
                       "<li><b>Color Settings</b> change the picture's brightness, luminosity and spectrum.</li>"
                       "</ul>"
                       "<p>Every change can be undone with the card window's <b>Undo</b> button.</p>"),
        {QStringLiteral("S2Mosaic"), QStringLiteral("S2Colors"), QStringLiteral("S3")})
        ->Banner = true;
    // The mouse buttons have fixed roles in the text: the left one selects and sizes an element,
    // the right one moves it. WBRecycleBin, WBMontageDesk and TutorialPage rely on the same rule
    // for the right button, so a change concerns them too. The Next list leaves out the art tools
    // and the font list, which are reached through S3Picture and S3Inscription.
    add(QStringLiteral("S3"), QStringLiteral("Step III: card editing"), QStringLiteral("step3.jpg"),
        QStringLiteral("<p>Put inscriptions and pictures on the card and edit them.</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Insert Text</b>: drag a rectangle on the card with the left mouse button, then "
                       "type.</li>"
                       "<li><b>Insert Image</b> and <b>Gallery</b> open the gallery: drag a picture out of it onto "
                       "the card, or double-click it. Picture files dropped onto the window are inserted "
                       "too.</li>"
                       "<li>Click an element with the left mouse button to select it: the "
                       "<a href=\"page:S3Inscription\">inscription editor</a> or the "
                       "<a href=\"page:S3Picture\">picture editor</a> opens. Drag the corners and edges of its "
                       "frame to size it.</li>"
                       "<li>Drag an element with the <b>right</b> mouse button to move it: onto another place of "
                       "the card, onto another card window (a copy goes there), onto the "
                       "<a href=\"page:WBRecycleBin\">recycle bin</a>, or onto a contact of the address "
                       "book.</li>"
                       "<li><b>Delete</b>, <b>Copy</b> and <b>Paste</b> on the control panel work on the selected "
                       "element; the Delete key deletes it and Ctrl+Z undoes.</li></ul>"),
        {QStringLiteral("S3InsertText"), QStringLiteral("S3Inscription"), QStringLiteral("S3Picture"),
         QStringLiteral("WBCardWindow"), QStringLiteral("S5")})
        ->Banner = true;
    // This page describes the gallery for the whole help: its folder tree, its buttons and the
    // double-click. S2, S3 and S3Forms send the reader to the gallery without explaining it, so a
    // change in how it works belongs here. The tutorial passes over this step.
    add(QStringLiteral("S4"), QStringLiteral("Step IV: the storage"), QStringLiteral("storage.jpg"),
        QStringLiteral("<p>Everything you make is kept in the storage, the \"Brindle Workshop\" folder: your "
                       "projects, pictures, backgrounds, templates, page setups, contacts and the recycle bin. "
                       "Step IV opens it in the gallery.</p>"
                       "<p>The gallery shows the projects, pictures and folders of one folder as small pictures; "
                       "double-click a folder to open it, or a project to go on with it in Step III. The arrow at "
                       "its left side shows the folder tree, with the storage or your desktop. The buttons at the "
                       "top go up one folder and make the pictures larger or smaller; the bin at the bottom throws "
                       "the selected item into the recycle bin.</p>"
                       "<p>The same gallery opens whenever a step lets you choose a template, a background, a "
                       "picture, a shape or a page setup.</p>"),
        {QStringLiteral("S5")})
        ->Banner = true;
    // F3.2.2 is the one keyword with dots; the link and the Next list must give it whole. The text
    // tells two kinds of paper apart, and the notice S5PaperMarkWarning concerns the second, the
    // pre-cut sheets with places of a fixed size.
    add(QStringLiteral("S5"), QStringLiteral("Step V: page setup"), QStringLiteral("step5.jpg"),
        QStringLiteral("<p>Lay copies of your cards out on the paper. The list at the left holds one project per "
                       "card, with its number of copies; <b>Add project to the Page Setup</b> adds the card you "
                       "worked on, and the cross takes a project out. The preview at the right shows the pages; "
                       "the cards are placed on them for you.</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Standard paper</b>: the printer's paper, with its <b>Page orientation</b>.</li>"
                       "<li><b>Business card paper</b>: pre-cut sheets; <b>Choose</b> the kind of sheet in the "
                       "gallery.</li>"
                       "<li>The printer button shows the printer; click it to "
                       "<a href=\"page:F3.2.2\">choose another</a>.</li>"
                       "<li>Type a name under <b>Page Setup</b> to keep the layout; <b>Open Page Setup</b> brings "
                       "back a kept one, <b>Create Page Setup</b> starts a new one.</li></ul>"),
        {QStringLiteral("F3.2.2"), QStringLiteral("S6")})
        ->Banner = true;
    // The marks follow from cards lying edge to edge. With four cards in two rows of two, the
    // centre gets 4 * 2 = 8 strokes, which fall together in pairs on the shared edges and show as
    // the four arms of a cross. An outer corner belongs to one card, whose two strokes make an
    // angle.
    add(QStringLiteral("S6"), QStringLiteral("Step VI: printing"), QStringLiteral("step6.jpg"),
        QStringLiteral("<p>The film shows the printer chosen in <a href=\"page:S5\">Step V</a> and the preview the "
                       "pages. The cards lie edge to edge on the paper. <b>Print crop marks</b> marks where to cut: "
                       "two short strokes along the edges at every corner of every card, so that the marks make a "
                       "cross where the corners of four cards meet and an angle at the outer corners (there are none "
                       "on pre-cut paper). <b>Send to the printer</b> prints every page.</p>"
                       "<p>A print shop prints from pictures: <b>Prepare for print shop</b> saves the pages as "
                       "picture files.</p>"),
        {QStringLiteral("S6SaveForPress")})
        ->Banner = true;

    // ---- Films ------------------------------------------------------------------------
    section = THelpSection::Films;
    // The first page of the Films section. Its Next list leads back to S1, which offered it; most
    // pages of this section return to the step or editor they belong to in the same way.
    add(QStringLiteral("S1Sizes"), QStringLiteral("Standard sizes"), QStringLiteral("standard-sizes.jpg"),
        QStringLiteral("<p>The list holds the usual sizes of the kind of card you make; the picture beside it "
                       "shows the card's shape. Select a size and click <b>Accept</b>: the card takes it.</p>"),
        {QStringLiteral("S1")});
    // S3Mosaic describes nearly the same controls for a picture on the card, so the two texts are
    // best changed together. They differ in how the mosaic is turned on: here by not stretching
    // the background, there by a switch of its own.
    add(QStringLiteral("S2Mosaic"), QStringLiteral("Mosaic settings"), QStringLiteral("mosaic.jpg"),
        QStringLiteral("<p>When the background picture is not stretched, it is repeated over the card. Set the "
                       "size of the repeated fragment by typing its width and height or with the slider; the chain "
                       "keeps its proportions, and the button beside it brings back the fragment's original size. "
                       "<b>Make Background Seamless</b> mirrors the fragment so that its joins do not show. The "
                       "arrow at the left goes back to Step II's settings.</p>"),
        {QStringLiteral("S2")});
    // The three sliders are the ones S2 lists under Color Settings, and S3Color names them again
    // for a picture. The title speaks of the background to keep the two pages apart in a list of
    // titles.
    add(QStringLiteral("S2Colors"), QStringLiteral("Colour settings of the background"),
        QStringLiteral("background-colors.jpg"),
        QStringLiteral("<p>Change the background picture's <b>Brightness</b>, <b>Luminosity</b> and "
                       "<b>Spectrum</b> (its hues) with the sliders; the buttons beside them set each back to "
                       "zero.</p>"),
        {QStringLiteral("S2")});
    // S2, S3Color and S3Shadow link here, so the text has to hold for a background, a picture and
    // a shadow alike. That is why it speaks of "what you colour" and of an arrow that goes back,
    // without naming a step. The Next list offers the extra tools only.
    add(QStringLiteral("WBSelectColor"), QStringLiteral("Choosing a colour"), QStringLiteral("color-film.jpg"),
        QStringLiteral("<p>Click one of the twenty ready colours, or a point of the palette and of the brightness "
                       "bar beside it; the field beside the bar shows the colour, and what you colour takes it at "
                       "once. The <b>Eyedropper</b> takes a colour from any point of the screen you click. "
                       "<b>Extra Tools</b> mix a colour by numbers. The arrow at the left goes back.</p>"),
        {QStringLiteral("WBSelectColor2")});
    // The letter B stands for two captions: blue in the first group and brightness in the second.
    // The order of the words before the brackets tells the reader which is which, so keep the
    // words and the letters in the same order.
    add(QStringLiteral("WBSelectColor2"), QStringLiteral("Extra colour tools"), QStringLiteral("color-extra.jpg"),
        QStringLiteral("<p>Type the colour's red, green and blue values (<b>R</b>, <b>G</b>, <b>B</b>), its hue, "
                       "saturation and brightness (<b>H</b>, <b>S</b>, <b>B</b>), or its hexadecimal code after "
                       "<b>#</b>. The letter buttons choose what the bar beside the palette changes. The "
                       "<b>Eyedropper</b> takes a colour from the screen.</p>"),
        {QStringLiteral("WBSelectColor")});
    // The gesture is told as one press, drag and release, after which typing begins. S3 and
    // TutorialPage give the same steps in fewer words. Font and colour are left to S3Inscription,
    // which comes first in the Next list for that reason.
    add(QStringLiteral("S3InsertText"), QStringLiteral("Inserting text"), QStringLiteral("insert-text.jpg"),
        QStringLiteral("<p>Press the left mouse button where the inscription is to begin, drag the rectangle to "
                       "the size you need and release the button. Then type the text; the "
                       "<a href=\"page:S3Inscription\">inscription editor</a> sets its font and colour.</p>"),
        {QStringLiteral("S3Inscription"), QStringLiteral("S3")});
    // The text sets out two cases: with characters selected the change concerns those, with none
    // selected it concerns the whole inscription. S3Font speaks of the selected text alone, so the
    // second case is explained only on this page.
    add(QStringLiteral("S3Inscription"), QStringLiteral("The inscription editor"),
        QStringLiteral("inscription-editor.jpg"),
        QStringLiteral("<p>Opens when you click an inscription in Step III. It changes the characters you selected "
                       "in the inscription, or the whole text when none are selected: the <b>Font</b> (click it "
                       "to <a href=\"page:S3Font\">choose another</a>), the <b>Size</b>, bold, italic and "
                       "underlined letters, the <b>Color</b>, and the horizontal and vertical alignment of the "
                       "text in its frame.</p>"),
        {QStringLiteral("S3Font"), QStringLiteral("S3")});
    // The four recently used fonts at the top are a number in the sentence, to be changed by hand
    // with the list. The link on the word Font in S3Inscription leads here, and the Next list goes
    // back there.
    add(QStringLiteral("S3Font"), QStringLiteral("Choosing a font"), QStringLiteral("font-film.jpg"),
        QStringLiteral("<p>The list holds the fonts of your computer, with the four you used last at the top. "
                       "Click a font: the selected text takes it, and the sample shows it.</p>"),
        {QStringLiteral("S3Inscription")});
    // The six items of the list link to the six pages of the art tools, and each of those pages
    // names S3Picture as its one next page. A new tool needs an item here and a page that leads
    // back. The Next list offers two of the six; the others are reached from the body.
    add(QStringLiteral("S3Picture"), QStringLiteral("The picture editor"), QStringLiteral("picture-editor.jpg"),
        QStringLiteral("<p>Opens when you click a picture in Step III. Type the picture's width and height or "
                       "drag the corners of its frame on the card; the chain keeps its proportions and the frame "
                       "button beside it brings back the picture's own size. <b>Replace Image</b> puts another "
                       "picture from the gallery in its place.</p>"
                       "<p><b>Edit Image</b> opens the art tools shown above:</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Color Settings</b>: <a href=\"page:S3Color\">colours and transparency</a>;</li>"
                       "<li><b>Shadow and Relief</b>: <a href=\"page:S3Shadow\">a shadow and a raised "
                       "edge</a>;</li>"
                       "<li><b>Image Shape</b>: <a href=\"page:S3Forms\">cut the picture to a shape</a>;</li>"
                       "<li><b>Turns and Mirror Images</b>: <a href=\"page:S3Turns\">quarter turns and "
                       "mirrors</a>;</li>"
                       "<li><b>Crop Necessary</b>: <a href=\"page:S3Crop\">keep only a part of the "
                       "picture</a>;</li>"
                       "<li><b>Mosaic Settings</b>: <a href=\"page:S3Mosaic\">the picture repeated in its "
                       "frame</a>.</li></ul>"
                       "<p>Every change can be undone with the card window's <b>Undo</b> button.</p>"),
        {QStringLiteral("S3Color"), QStringLiteral("S3Forms"), QStringLiteral("S3")});
    // Two colour fields appear in the text. Fill with color and Tone image share the first, which
    // is why the second item says "that colour"; Remove color has its own. Filling and toning are
    // told apart by light and shade, which toning keeps.
    add(QStringLiteral("S3Color"), QStringLiteral("Colours of a picture"), QStringLiteral("picture-colors.jpg"),
        QStringLiteral("<p>Change the picture's <b>Brightness</b>, <b>Luminosity</b> and <b>Spectrum</b> with the "
                       "sliders; the buttons beside them set each back to zero.</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Fill with color</b> colours the picture with the colour of the field beside it; "
                       "click the field to <a href=\"page:WBSelectColor\">choose the colour</a>.</li>"
                       "<li><b>Tone image</b> tints the picture with that colour, keeping its light and "
                       "shade.</li>"
                       "<li><b>Remove color</b> makes the colour of its field transparent; move <b>Range</b> to "
                       "the right to take away more of the colours like it.</li></ul>"),
        {QStringLiteral("S3Picture")});
    // The keyword says Forms, while the title and the link text in S3Picture speak of shapes. The
    // reader sees the latter and the link needs the former, so the title can be reworded without
    // touching any link.
    add(QStringLiteral("S3Forms"), QStringLiteral("Shapes of pictures"), QStringLiteral("picture-shape.jpg"),
        QStringLiteral("<p>A shape cuts the picture to an outline, such as an oval or a star. <b>Select And Apply "
                       "Shape to Image</b> opens the shapes in the gallery; double-click one to give it to the "
                       "picture. <b>Activate Shape</b> switches the shape off and on again. With <b>Stretch Shape "
                       "to Image Size</b> the shape fills the whole picture; without it, it keeps its own "
                       "proportions.</p>"),
        {QStringLiteral("S3Picture")});
    // There are two separate pairs, each with a chain of its own: Definition follows Length, and
    // Roundness is tied to Embossment. Embossment has a middle position, with sinking on its left
    // and raising on its right, and the button beside the slider returns it to that zero.
    add(QStringLiteral("S3Shadow"), QStringLiteral("Shadow and relief"), QStringLiteral("picture-shadow.jpg"),
        QStringLiteral("<p><b>Shadow</b> puts a shadow under the picture. <b>Length</b> is how far it falls to the "
                       "right and down, <b>Definition</b> how soft its edge is; the chain beside the switch makes "
                       "the definition follow the length. Click the colour field to "
                       "<a href=\"page:WBSelectColor\">choose the shadow's colour</a>.</p>"
                       "<p><b>Relief</b> raises the picture from the card: <b>Embossment</b> is its height (to the "
                       "left of the middle it sinks in; the button beside it sets it to zero), <b>Roundness</b> "
                       "how soft its edges are; the chain ties the two together.</p>"),
        {QStringLiteral("S3Picture")});
    // "Horizontal" could be read as the direction or as the axis of the mirror. The last sentence
    // settles it: horizontal goes from left to right, vertical from top to bottom. Keep the two
    // pairs in the same order.
    add(QStringLiteral("S3Turns"), QStringLiteral("Turns and mirror images"), QStringLiteral("picture-turns.jpg"),
        QStringLiteral("<p>The two round arrows turn the picture a quarter turn to the left or to the right. "
                       "<b>Make Horizontal Mirror Image</b> and <b>Make Vertical Mirror Image</b> mirror it from "
                       "left to right or from top to bottom.</p>"),
        {QStringLiteral("S3Picture")});
    // The page gives two ways out: Accept cuts, the arrow leaves the picture as it was. How to
    // take back a finished cut is not told here; the last paragraph of S3Picture covers it with
    // the Undo button of the card window.
    add(QStringLiteral("S3Crop"), QStringLiteral("Cropping a picture"), QStringLiteral("picture-crop.jpg"),
        QStringLiteral("<p>Drag a rectangle over the picture on the card around the part to keep; you can move "
                       "it and pull its edges. Then click <b>Accept</b>: the rest of the picture is cut away. The "
                       "arrow at the left goes back without cutting.</p>"),
        {QStringLiteral("S3Picture")});
    // The last of the six tools of S3Picture. The size button brings back the picture's own size,
    // where S2Mosaic speaks of the fragment's original size, so a sentence copied from one page to
    // the other needs that word changed.
    add(QStringLiteral("S3Mosaic"), QStringLiteral("Mosaic of a picture"), QStringLiteral("picture-mosaic.jpg"),
        QStringLiteral("<p><b>Make mosaic out of the image</b> repeats the picture inside its frame instead of "
                       "stretching it. Set the <b>Size of Repeated Fragment</b> by typing its width and height or "
                       "with the slider; the chain keeps its proportions and the button beside it brings back the "
                       "picture's own size. <b>Make mosaic seamless</b> mirrors the fragment so that its joins do "
                       "not show.</p>"),
        {QStringLiteral("S3Picture")});
    // S5 leads here twice, from its printer button and from its Next list. S6 shows the printer
    // but sends the reader to S5 to see where it was chosen. The remark that the pages are laid
    // out again explains why the preview can change after a click.
    add(QStringLiteral("F3.2.2"), QStringLiteral("Choosing the printer"), QStringLiteral("printer-film.jpg"),
        QStringLiteral("<p>The list holds the printers of your computer; click one to print on it. The page "
                       "setup is laid out again for its paper. <b>Printer Settings</b> opens the printer's "
                       "settings, where you choose such things as the paper size.</p>"),
        {QStringLiteral("S5")});
    // The text fixes several facts of the film: two ways to divide the pages into files, four
    // formats, 300 dots per inch at first and the name of the folder. None is taken from a
    // constant, so a new default or format has to be written in here.
    add(QStringLiteral("S6SaveForPress"), QStringLiteral("Saving for a print shop"), QStringLiteral("print-shop.jpg"),
        QStringLiteral("<p>Choose whether each page is saved as a whole or each card in a file of its own, the "
                       "<b>Resolution</b> in dots per inch (300 at first) and the <b>Format</b>: TIF, JPG, PNG or "
                       "BMP. <b>Save</b> writes the files into a new folder on your desktop, named \"Ready\" and "
                       "today's date, as the film shows.</p>"),
        {QStringLiteral("S6")});
    // The keyword begins with WB like those of the Windows section, yet the page counts as Films,
    // because the section comes from the variable and not from the keyword. Activate All Help
    // Windows undoes the choice described in WBHelpWindow, so the two texts go together.
    add(QStringLiteral("WBSettings"), QStringLiteral("Settings"), QStringLiteral("settings-film.jpg"),
        QStringLiteral("<p>The settings button at the bottom right of the window opens the settings:</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Sounds On</b> switches the sounds of the buttons on or off.</li>"
                       "<li><b>Unit of Measurement</b>: sizes are shown and typed in millimetres or in inches.</li>"
                       "<li><b>Activate All Help Windows</b> brings back every help page you chose not to see "
                       "again.</li></ul>"
                       "<p>While the settings are open, the <b>Error</b> button at their left lets you "
                       "<a href=\"page:WBSendError\">tell the makers about an error</a>.</p>"),
        {QStringLiteral("WBSendError")});

    // ---- Windows ----------------------------------------------------------------------
    section = THelpSection::Windows;
    // The first page of the Windows section. S2, S3Picture and S1TemplateWarning send the reader
    // to this window's Undo button by name, so a new caption would have to be changed in those
    // three texts. The quick-save is explained further in WBQuickLoad, which the body links to but
    // the Next list leaves out.
    add(QStringLiteral("WBCardWindow"), QStringLiteral("The card window"), QStringLiteral("card-window.jpg"),
        QStringLiteral("<p>Each open card has its window in the middle of the workbench; the picture shows two. "
                       "Its bar sets the card's <b>Title</b> and its scale (the magnifier, the percentage and the "
                       "minus and plus buttons), opens the <a href=\"page:WBMontageDesk\">assembly desk</a>, and "
                       "undoes changes. The strip beside <b>Projects</b> at the top of the workbench shows every "
                       "open card; click one to work on it.</p>"
                       "<p>The <b>Extra Features</b> panel at the bottom right opens a new window of the card, "
                       "makes a copy of the project, deletes it, and quick-saves the card to "
                       "<a href=\"page:WBQuickLoad\">load that state again later</a>.</p>"),
        {QStringLiteral("WBMontageDesk"), QStringLiteral("WBRecycleBin")});
    // Left on the desk means on top on the card. A layer dragged from the third column to the
    // first therefore comes to lie above the other two. The mouse button decides what a drag does:
    // the left one changes the order, the right one moves the layer's elements.
    add(QStringLiteral("WBMontageDesk"), QStringLiteral("The assembly desk"), QStringLiteral("montage-desk.jpg"),
        QStringLiteral("<p>The assembly desk shows the layers of the card, the top layer on the left. Click a layer "
                       "to make it current: new elements go there. Drag a layer's column to the left or the right to "
                       "put the layer above or below others; drag it with the right mouse button to move all its "
                       "elements on the card at once. The buttons at the right add a layer and delete the selected "
                       "one; the small buttons of a column change the layer's colour and frame its texts and "
                       "images on the card in that colour.</p>"),
        {QStringLiteral("WBCardWindow")});
    // The title speaks of variants while the keyword and the button speak of quick load; the first
    // paragraph joins the two words. S1TemplateWarning recommends the same quick-save to keep a
    // design before a template replaces it.
    add(QStringLiteral("WBQuickLoad"), QStringLiteral("Variants of a card"), QStringLiteral("quick-load.jpg"),
        QStringLiteral("<p>The quick-save button of a card window's <b>Extra Features</b> panel keeps the card as "
                       "it is now, as a variant; quick load shows the card's variants with the time each was "
                       "saved. Select one, then load it back into the card, start a new project from it, or "
                       "delete it with the buttons at the bottom. The plus and minus buttons at the top make the "
                       "pictures larger or smaller.</p>"),
        {QStringLiteral("WBCardWindow")});
    // Two drags must not be mixed up: an element is carried to the bin with the right button,
    // while the bin itself is dragged to a new place. The text also promises that a discarded
    // element is kept in the storage, which fits the list of folders in S4.
    add(QStringLiteral("WBRecycleBin"), QStringLiteral("The recycle bin"), QStringLiteral("recycle-bin.jpg"),
        QStringLiteral("<p>In Step III the recycle bin sits on the workbench. Drag an inscription or a picture onto "
                       "it with the right mouse button to throw it away; it is kept in the bin's folder of the "
                       "storage. Drag the bin to put it elsewhere; double-click it to look into it in the "
                       "gallery.</p>"),
        {QStringLiteral("S3")});
    // Cells go from the contact to the card here, one at a time by dragging or together by the
    // transfer button. S3 describes the other direction, an element of the card dropped onto a
    // contact, so the two pages complete each other.
    add(QStringLiteral("WBAddressBook"), QStringLiteral("The address book"), QStringLiteral("address-book.jpg"),
        QStringLiteral("<p>The address book keeps your contacts. <b>Create</b> makes a new contact, <b>Delete</b> "
                       "removes the selected one, and <b>Open</b> opens it in a contact window, where you type "
                       "its cells: name, telephone, company and more.</p>"
                       "<p>Drag a cell onto the card to put it there as an inscription; the transfer button puts "
                       "every cell of the contact onto the card at once. When you change the contact later, the "
                       "cards that show its cells get a shadow with the new values.</p>"),
        {QStringLiteral("S3")});
    // The choice concerns a page that opens by itself; the text does not say that a link to it
    // stops working, and that difference should survive a rewording. The way back is for the pages
    // together, through WBSettings, not one by one.
    add(QStringLiteral("WBHelpWindow"), QStringLiteral("The help window"), QStringLiteral("help-window.jpg"),
        QStringLiteral("<p>The help window shows pages like this one. Click a link or a button to follow it; the "
                       "arrows at the bottom go back and forward. A page that opens by itself offers <b>Don't show "
                       "again</b>: press it and that page no longer opens by itself (the settings bring them all "
                       "back).</p>"),
        {QStringLiteral("Start")});
    // The mail macro stands between literals, so it has to be a string literal for the compiler to
    // join them. It is used twice, after a digit in the link and as the text the reader sees.
    // Nothing escapes it, so it must not hold characters that have a meaning in HTML.
    add(QStringLiteral("WBSendError"), QStringLiteral("Reporting an error"), QStringLiteral("error-dialog.jpg"),
        QStringLiteral("<p>Choose the step in which the error happened, name the button that did not work and "
                       "describe what went wrong. <b>Prepare Error Report</b> puts your text and a few facts about "
                       "the program and the computer into a mail and opens it in your mail program, where you "
                       "can read it and send it.</p>"
                       "<p>When no mail program can be started, your text stays in the window; write to "
                       "<a href=\"3" BRINDLE_SUPPORT_MAIL "\">" BRINDLE_SUPPORT_MAIL "</a> instead.</p>"),
        {QStringLiteral("WBSettings")});

    // ---- Notices ----------------------------------------------------------------------
    section = THelpSection::Notices;
    // The first of three notices, none of which has a picture or is named by a link or a Next list
    // of another page. The text has to name what survives a template, the title, and the ways to
    // keep or bring back the old design.
    add(QStringLiteral("S1TemplateWarning"), QStringLiteral("Changing the template"), {},
        QStringLiteral("<p>A template replaces the whole design of the card: its background, inscriptions and "
                       "pictures; only the card's title stays. What you made on the card so far is replaced; the "
                       "card window's <b>Undo</b> button brings it back. To keep both, make a new card for the "
                       "template with the buttons at the left, or quick-save the card first in its window's "
                       "<b>Extra Features</b> panel.</p>"),
        {QStringLiteral("S1")});
    // The notice warns but does not forbid: the card is printed all the same. A card of 90 by 50
    // mm in a place of 85 by 55 mm would be squeezed in width and stretched in height. The
    // remedies are the two sizes that can be changed, the paper's and the card's.
    add(QStringLiteral("S5PaperMarkWarning"), QStringLiteral("Cards that do not fit the paper"), {},
        QStringLiteral("<p>The pre-cut paper you chose has places of another size than one of your cards. The "
                       "preview marks those places; the card is printed into them all the same, stretched or "
                       "squeezed. Choose paper whose places match the card, or change the card's size in "
                       "<a href=\"page:S1\">Step I</a>.</p>"),
        {QStringLiteral("S5")});
    // A page for the case that no other fits. It links to Start, so that keyword must stay. The
    // list of all pages is mentioned in words, without a link to SiteMap.
    add(QStringLiteral("FNoHelp"), QStringLiteral("No help here"), {},
        QStringLiteral("<p>There is no help page for this part of the program. The "
                       "<a href=\"page:Start\">start page</a> explains the steps of the work, and the list of all "
                       "pages leads to the others.</p>"),
        {QStringLiteral("Start")});

    // Without this assignment the last two pages would count as notices. They belong to the first
    // section although they stand at the end of the vector.
    section = THelpSection::Start;
    // The version and the support addresses are macros joined into the text by the compiler, so
    // the page shows what the program was built with. As in WBSendError, they have to be string
    // literals. The digit before an address is part of the link and does not appear in the visible
    // text.
    THelpPageText* about =
        add(QStringLiteral("About"), QStringLiteral("About Brindle"), {},
            QStringLiteral("<p><b>Brindle</b> version " BRINDLE_DISPLAY_VERSION "</p>"
                           "<p>Design business cards, passes and badges, lay them out on paper and print "
                           "them.</p>"
                           "<p>Support: <a href=\"2" BRINDLE_SUPPORT_SITE "\">" BRINDLE_SUPPORT_SITE "</a><br>"
                           "Mail: <a href=\"3" BRINDLE_SUPPORT_MAIL "\">" BRINDLE_SUPPORT_MAIL "</a></p>"),
            {QStringLiteral("Start")});
    about->Wallpaper = true;
    about->Banner = true;
    // The body is a single sentence; the list it speaks of is not part of this text, so a new page
    // needs no entry here. Unlike About, the page gets Wallpaper but no Banner.
    THelpPageText* map =
        add(QStringLiteral("SiteMap"), QStringLiteral("All help pages"), {},
            QStringLiteral("<p>Every page of this help; click one to read it.</p>"), {QStringLiteral("Start")});
    map->Wallpaper = true;
    return pages;
}

// Returns a whole document with its own title and styles, where the bodies above are fragments. It
// has no links and no pictures, so it depends on no keyword and no other file. The head declares
// UTF-8, which obliges whoever stores the string as bytes to encode it that way.
QString TutorialPage() {
    // The list numbers its items 1 to 5, but the labels run I, II, III, V and VI, because the
    // storage of Step IV has no item: the fourth item is Step V. The captions in italics repeat
    // those in StartWork, S1, S2, S3 and S6, so a renamed button has to be changed in both places.
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Brindle tutorial</title>"
        "<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;color:#233}"
        "h1{color:#2a5d8f}li{margin:.5em 0}</style></head><body>"
        "<h1>Your first business card</h1><ol>"
        "<li><b>Step I.</b> Click <i>Create new business card</i>, then <i>Select Standard Dimensions</i> and pick "
        "a size, or <i>Choose Template</i> and double-click a design.</li>"
        "<li><b>Step II.</b> Switch on <i>Turn background image on</i>, click <i>Select Image</i> and pick a "
        "picture from the gallery.</li>"
        "<li><b>Step III.</b> Click an inscription and type your name, title and address, or click <i>Insert "
        "Text</i> and drag a rectangle for a new one. Move an element by dragging it with the right mouse "
        "button.</li>"
        "<li><b>Step V.</b> Choose the paper; the preview shows how the cards lie on the sheet.</li>"
        "<li><b>Step VI.</b> Click <i>Send to the printer</i>. Cut along the crop marks.</li>"
        "</ol><p>Every change is saved as you go: close Brindle at any time and carry on later.</p>"
        "</body></html>");
}
