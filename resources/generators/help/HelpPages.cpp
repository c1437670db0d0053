#include "HelpPages.h"

namespace {

QString Steps() {
    return QStringLiteral(
        "<p>Steps of the work:</p>"
        "<ul style=\"list-style-type:disc\">"
        "<li><a href=\"page:S1\">Step I</a>: choose the kind and size of the card, or a template.</li>"
        "<li><a href=\"page:S2\">Step II</a>: choose the background and its colours.</li>"
        "<li><a href=\"page:S3\">Step III</a>: write the inscriptions and place the pictures.</li>"
        "<li><a href=\"page:S5\">Step V</a>: lay the cards out on a sheet of paper.</li>"
        "<li><a href=\"page:S6\">Step VI</a>: print the sheet or save it for a print shop.</li>"
        "</ul>");
}

QString Back() {
    return QStringLiteral("<p><a href=\"page:Start\">Back to the start page</a> &nbsp; "
                          "<a href=\"page:SiteMap\">All help pages</a></p>");
}

} // namespace

std::vector<THelpPageText> HelpPages() {
    std::vector<THelpPageText> pages;
    auto add = [&](QString keyword, QString title, QString body, bool wallpaper = false, bool banner = false) {
        pages.push_back({std::move(keyword), std::move(title), std::move(body), wallpaper, banner, {}});
    };
    add(QStringLiteral("Start"), QStringLiteral("Welcome to Brindle"),
        QStringLiteral("<p>Brindle makes business cards, passes and badges. You design one card, lay copies of it "
                       "out on a sheet of paper and print them with crop marks, or export them as pictures for a "
                       "print shop.</p>") +
            Steps() +
            QStringLiteral("<p>The step navigator at the left of the window takes you from step to step. Its "
                           "<b>?</b> button opens help on the step you are in; its <b>What is this?</b> button "
                           "lets you click any part of the window to read about it.</p>"
                           "<p>New to Brindle? Follow the <a href=\"2command:OpenTutorial\">illustrated "
                           "tutorial</a>.</p>"
                           "<p><a href=\"page:StartWork\">How to begin a work</a> &nbsp; "
                           "<a href=\"page:SiteMap\">All help pages</a></p>"),
        true, true);
    add(QStringLiteral("StartWork"), QStringLiteral("Beginning a work"),
        QStringLiteral("<p>A new work starts from the buttons of the start panel: a new business card, pass or "
                       "badge, or one of your recent works. Each work is kept in your storage folder and saved "
                       "as you go, so closing the program never loses it.</p>"
                       "<p>Open the <a href=\"page:WBAddressBook\">address book</a> to fill cards with the "
                       "names and addresses you keep there.</p>") +
            Back());
    add(QStringLiteral("S1TemplateWarning"), QStringLiteral("Changing the template"),
        QStringLiteral("<p>A template replaces the whole design of the card: its background, inscriptions and "
                       "pictures. What you made on the card so far is replaced too; choose <b>Undo</b> to get it "
                       "back.</p>") +
            Back());
    add(QStringLiteral("S1"), QStringLiteral("Step I: the card"),
        QStringLiteral("<p>Choose what you make: a business card, a pass or a badge, and its size. The standard "
                       "sizes of each kind are listed; a size of your own can be typed in millimetres or inches.</p>"
                       "<p>A template gives a finished design to start from. Click its picture to use it.</p>") +
            Back(),
        false, true);
    add(QStringLiteral("S2"), QStringLiteral("Step II: the background"),
        QStringLiteral("<p>Choose the background of the card: a colour, a picture from the gallery, or a picture "
                       "of your own. The colour films lighten, darken or tint the picture; a mosaic repeats a "
                       "small picture over the whole card.</p>"
                       "<p>See also <a href=\"page:WBSelectColor\">choosing a colour</a>.</p>") +
            Back(),
        false, true);
    add(QStringLiteral("S3Color"), QStringLiteral("Colours of inscriptions"),
        QStringLiteral("<p>Select an inscription, then click a colour in the palette. The eyedropper takes a "
                       "colour from anywhere on the screen.</p>") +
            Back());
    add(QStringLiteral("S3Forms"), QStringLiteral("Forms of pictures"),
        QStringLiteral("<p>A form cuts a picture to a shape: an oval, a star, a rounded frame. Choose the picture "
                       "on the card, then click a form.</p>") +
            Back());
    add(QStringLiteral("S3"), QStringLiteral("Step III: inscriptions and pictures"),
        QStringLiteral("<p>Write the inscriptions of the card - the name, the title, the address - and place "
                       "pictures and logos on it. Drag an element to move it, drag its corners to size it.</p>"
                       "<ul style=\"list-style-type:circle\">"
                       "<li><a href=\"page:S3Color\">Colours of inscriptions</a></li>"
                       "<li><a href=\"page:S3Forms\">Forms of pictures</a></li>"
                       "<li><a href=\"page:WBCardWindow\">The card window</a></li>"
                       "</ul>") +
            Back(),
        false, true);
    add(QStringLiteral("S5PaperMarkWarning"), QStringLiteral("Paper marks"),
        QStringLiteral("<p>The chosen paper has marks of its own (pre-cut cards). The cards are laid out on the "
                       "paper's marks; the size of the card must match them.</p>") +
            Back());
    add(QStringLiteral("S5"), QStringLiteral("Step V: the sheet"),
        QStringLiteral("<p>Lay copies of your cards out on a sheet of paper. Choose the paper size, the margins and "
                       "the gaps between the cards; the preview shows how many fit. Several different cards can "
                       "share one sheet.</p>"
                       "<p>Crop marks show where to cut; see <a href=\"page:F3.2.2\">crop marks</a>.</p>") +
            Back(),
        false, true);
    add(QStringLiteral("F3.2.2"), QStringLiteral("Crop marks"),
        QStringLiteral("<p>Crop marks are short lines printed outside the cards that show where the sheet is to be "
                       "cut. Switch them on in Step V when you cut the cards yourself.</p>") +
            Back());
    add(QStringLiteral("S6SaveForPress"), QStringLiteral("Saving for a print shop"),
        QStringLiteral("<p>A print shop prints from pictures at a high resolution. Choose the folder, the picture "
                       "kind and the resolution the shop asks for; each card is saved as one picture with its "
                       "bleed.</p>") +
            Back());
    add(QStringLiteral("S6"), QStringLiteral("Step VI: printing"),
        QStringLiteral("<p>Choose the printer and the number of sheets, then print. Or "
                       "<a href=\"page:S6SaveForPress\">save the cards for a print shop</a>.</p>") +
            Back(),
        false, true);
    add(QStringLiteral("WBSelectColor2"), QStringLiteral("Colours of your own"),
        QStringLiteral("<p>Mix a colour of your own by its hue, saturation and brightness, or type its red, green "
                       "and blue values.</p>") +
            Back());
    add(QStringLiteral("WBSelectColor"), QStringLiteral("Choosing a colour"),
        QStringLiteral("<p>Click a colour of the palette. <a href=\"page:WBSelectColor2\">Colours of your "
                       "own</a> are mixed in the colour window.</p>") +
            Back());
    add(QStringLiteral("WBSnail"), QStringLiteral("The step navigator"),
        QStringLiteral("<p>The navigator shows the six steps of the work. Click a step to go to it. Its buttons "
                       "open help, tell about the program, and explain any part of the window you click "
                       "next.</p>") +
            Steps() + Back());
    add(QStringLiteral("WBCardWindow"), QStringLiteral("The card window"),
        QStringLiteral("<p>The card window shows the card as it will be printed. Several works may be open at once; "
                       "the strip above the window switches between them.</p>") +
            Back());
    add(QStringLiteral("WBAddressBook"), QStringLiteral("The address book"),
        QStringLiteral("<p>The address book keeps the people whose cards you make. Choose a person to fill the "
                       "inscriptions of a card with their name and address.</p>") +
            Back());
    add(QStringLiteral("WBRecycleBin"), QStringLiteral("The recycle bin"),
        QStringLiteral("<p>Works you delete go to the recycle bin, from which they can be restored until the bin is "
                       "emptied.</p>") +
            Back());
    add(QStringLiteral("WBHelpWindow"), QStringLiteral("The help window"),
        QStringLiteral("<p>The help window shows pages like this one. Click a link to follow it; the arrows below "
                       "go back and forward. Tick <b>Don't show again</b> to stop a page that opens by itself "
                       "from opening again.</p>") +
            Back());
    add(QStringLiteral("WBSettings"), QStringLiteral("Settings"),
        QStringLiteral("<p>The settings button at the bottom right of the window opens the settings:</p>"
                       "<ul style=\"list-style-type:disc\">"
                       "<li><b>Sounds On</b> switches the sounds of the buttons on or off.</li>"
                       "<li><b>Unit of Measurement</b>: sizes are shown and typed in millimetres or in inches.</li>"
                       "<li><b>Activate All Help Windows</b> brings back every help page you chose not to see "
                       "again.</li></ul>"
                       "<p>While the settings are open, the <b>Error</b> button beside them lets you "
                       "<a href=\"page:WBSendError\">tell the makers about an error</a>.</p>") +
            Back());
    pages.back().Picture = QStringLiteral("settings-film.png");
    add(QStringLiteral("WBSendError"), QStringLiteral("Reporting an error"),
        QStringLiteral("<p>Choose the step in which the error happened, name the button that did not work and "
                       "describe what went wrong. <b>Prepare Error Report</b> puts your text and a few facts about "
                       "the program and the computer into a mail and opens it in your mail program, where you "
                       "can read it and send it.</p>"
                       "<p>When no mail program can be started, your text stays in the window; write to "
                       "<a href=\"3" BRINDLE_SUPPORT_MAIL "\">" BRINDLE_SUPPORT_MAIL "</a> instead.</p>") +
            Back());
    pages.back().Picture = QStringLiteral("error-dialog.png");
    add(QStringLiteral("FNoHelp"), QStringLiteral("No help here"),
        QStringLiteral("<p>There is no help page for this part of the program yet. The "
                       "<a href=\"page:Start\">start page</a> explains the steps of the work.</p>"));
    add(QStringLiteral("About"), QStringLiteral("About Brindle"),
        QStringLiteral("<p><b>Brindle</b> version " BRINDLE_DISPLAY_VERSION "</p>"
                       "<p>Design business cards, passes and badges, lay them out on paper and print them.</p>"
                       "<p>Support: <a href=\"2" BRINDLE_SUPPORT_SITE "\">" BRINDLE_SUPPORT_SITE "</a><br>"
                       "Mail: <a href=\"3" BRINDLE_SUPPORT_MAIL "\">" BRINDLE_SUPPORT_MAIL "</a></p>"),
        true, true);
    return pages;
}

QString TutorialPage() {
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Brindle tutorial</title>"
        "<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;color:#233}"
        "h1{color:#2a5d8f}li{margin:.5em 0}</style></head><body>"
        "<h1>Your first business card</h1><ol>"
        "<li><b>Step I.</b> Click <i>New business card</i>, then pick the standard size.</li>"
        "<li><b>Step II.</b> Pick a background picture from the gallery and tint it with the colour films.</li>"
        "<li><b>Step III.</b> Click the inscriptions and type your name, title and address.</li>"
        "<li><b>Step V.</b> Choose the paper; the preview shows ten cards on an A4 or Letter sheet.</li>"
        "<li><b>Step VI.</b> Choose your printer and print. Cut along the crop marks.</li>"
        "</ol><p>Every change is saved as you go: close Brindle at any time and carry on later.</p>"
        "</body></html>");
}
