#pragma once

// The engine catalogue: every engine record and the folder list.
class EngineCatalogue
{
public:
};
