// Filled in with the profile line rules.
