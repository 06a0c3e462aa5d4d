#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// Favourites.
class CollectionViewController : public QV_ViewController {
public:
    static std::shared_ptr<CollectionViewController> create();
    std::string className() const override { return "CollectionViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    CollectionViewController() = default;
};
