/*
 * Shows the account security table built from the phone and e-mail passed to create.
 * getdataFromNetwork fills two parallel three-record arrays: dataArray with masked values for
 * display, and dataArray1 with raw values passed to the next screen. Each record is its own
 * one-row section. Tapping a section pushes its editor. A new e-mail comes back through lockEmail,
 * which rebuilds both arrays and reloads the table.
 */
#include "account/AccountSecurityViewController.h"

#include <algorithm>

#include "account/AccountSecurityTableViewCell.h"
#include "account/ChangePasswordViewController.h"
#include "account/KNLockPhoneController.h"
#include "foundation/QV_CommonTool.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// This order fixes the section indices that didSelectRowAtIndexPath relies on: 0 phone, 1 e-mail,
// 2 password.
const char* const kTitles[] = {"绑定/修改手机号", "绑定/修改邮箱", "修改登录密码"};

// The text split into its characters (UTF-8 sequences).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// An absent value and one isEmpty rejects both come out as "", which getdataFromNetwork reads as
// no address.
std::string present(const std::optional<std::string>& value) {
    return value && !QV_CommonTool::isEmpty(*value) ? *value : std::string();
}

}  // namespace

std::shared_ptr<AccountSecurityViewController> AccountSecurityViewController::create(
    std::optional<std::string> phoneNumber, std::optional<std::string> email) {
    // The constructor is protected, so the screen is built with new inside create rather than
    // make_shared.
    auto screen = std::shared_ptr<AccountSecurityViewController>(new AccountSecurityViewController());
    screen->phoneNumber = std::move(phoneNumber);
    screen->email = std::move(email);
    return screen;
}

// Works on characters, not bytes, so a multibyte character is never split. "13812345678" gives
// "138****5678", "12345" gives "123****", and three characters or fewer come back unchanged.
std::string AccountSecurityViewController::maskedPhoneNumber(const std::string& mobile) {
    // Characters 4 to 7 give way to "****"; a shorter number loses what it has from the fourth on.
    const auto chars = characters(mobile);
    if (chars.size() <= 3) return mobile;
    std::string masked = chars[0] + chars[1] + chars[2] + "****";
    for (std::size_t i = 7; i < chars.size(); ++i) masked += chars[i];
    return masked;
}

std::string AccountSecurityViewController::maskedEmail(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos) return "****";
    return "****" + email.substr(at);
}

void AccountSecurityViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("账户安全");
    setupBackItem();
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 64), TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setDataSource(sharedAs<TableViewDataSource>());
    tableView->setDelegate(sharedAs<TableViewDelegate>());
    view()->addSubview(tableView);
    // Runs after tableView exists, so the rows show at once; the null check in getdataFromNetwork
    // covers calls made before the view loads.
    getdataFromNetwork();
}

void AccountSecurityViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void AccountSecurityViewController::getdataFromNetwork() {
    const std::string mobile = present(phoneNumber);
    const std::string mail = present(email);
    dataArray.clear();
    dataArray1.clear();
    // An empty address shows as an empty value, not as a masked "****".
    dataArray.push_back({{"title", kTitles[0]}, {"genderid", mobile.empty() ? "" : maskedPhoneNumber(mobile)}});
    dataArray.push_back({{"title", kTitles[1]}, {"genderid", mail.empty() ? "" : maskedEmail(mail)}});
    dataArray.push_back({{"title", kTitles[2]}, {"genderid", ""}});
    // The raw, unmasked values that didSelectRowAtIndexPath passes to the editors.
    dataArray1.push_back({{"title", kTitles[0]}, {"genderid", mobile}});
    dataArray1.push_back({{"title", kTitles[1]}, {"genderid", mail}});
    dataArray1.push_back({{"title", kTitles[2]}, {"genderid", ""}});
    if (tableView) tableView->reloadData();
}

// Stores the new address and rebuilds both arrays; it always answers true.
bool AccountSecurityViewController::lockEmail(const std::string& newEmail) {
    email = newEmail;
    getdataFromNetwork();
    return true;
}

// One section per record, so each card gets its own 10-pt header gap.
long AccountSecurityViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(dataArray.size());
}

long AccountSecurityViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::optional<double> AccountSecurityViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 50;
}

std::optional<double> AccountSecurityViewController::heightForHeaderInSection(TableView&, long) { return 10; }

std::optional<double> AccountSecurityViewController::heightForFooterInSection(TableView&, long) { return 1e-14; }

std::shared_ptr<TableViewCell> AccountSecurityViewController::cellForRowAtIndexPath(TableView& table,
                                                                                   const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<AccountSecurityTableViewCell>(
        table.dequeueReusableCell(AccountSecurityTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<AccountSecurityTableViewCell>(TableViewCellStyle::Default,
                                                              AccountSecurityTableViewCell::kReuseIdentifier);
    // Indexed by section only; the row index is ignored because each section holds one row.
    const auto& row = dataArray[static_cast<std::size_t>(indexPath.section)];
    cell->titleLabel->setText(row.value("title", ""));
    cell->describLabel->setText(row.value("genderid", ""));
    return cell;
}

void AccountSecurityViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    auto nav = navigationController();
    const auto section = static_cast<std::size_t>(indexPath.section);
    // Without a navigation controller, or for a section past the raw array, the tap does nothing.
    if (!nav || section >= dataArray1.size()) return;
    const std::string value = dataArray1[section].value("genderid", "");
    if (section == 0) {
        nav->pushViewController(KNLockPhoneController::create(value), true);
    } else if (section == 1) {
        auto lock = LockEmailViewController::create(value);
        // Set so the bound e-mail comes back through lockEmail.
        lock->delegate = sharedAs<LockEmailDelegate>();
        nav->pushViewController(lock, true);
    } else {
        nav->pushViewController(ChangePasswordViewController::create(), true);
    }
}
