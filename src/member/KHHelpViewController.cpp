/*
 * Creates the help screen in a shared pointer; on load it sets the title and back item before the
 * base viewDidLoad runs.
 */
#include "member/KHHelpViewController.h"

std::shared_ptr<KHHelpViewController> KHHelpViewController::create() {
    return std::shared_ptr<KHHelpViewController>(new KHHelpViewController());
}

void KHHelpViewController::viewDidLoad() {
    navigationItem().setTitle("使用帮助");
    setupBackItem();
    QV_ViewController::viewDidLoad();
}
